// What the browser tests share: a fresh copy of the demo course, a classroom server on
// 127.0.0.1, Debian's Chromium driven by puppeteer-core, reference screens from the
// headless front end, and the page's canvas read back pixel by pixel.
import { spawn, spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { PNG } from "pngjs";
import puppeteer from "puppeteer-core";

const build = process.env.TQ_BUILD;
const source = process.env.TQ_SOURCE;
if (!build || !source) throw new Error("TQ_BUILD and TQ_SOURCE name the build and source folders");
export const tqscreen = path.join(build, "bin", "tqscreen");
const sessionEnv = { ...process.env, TQ_SEED: "1", TQ_DATE: "2026-12-21" };
// The date of the sessions' platform clock as the player files record it (month/day/year).
export const recordDate = (() => {
  const [year, month, day] = sessionEnv.TQ_DATE.split("-").map(Number);
  return `${month}/${day}/${year}`;
})();
const waitLimitMs = 20000; // how long any awaited state may take before the test fails

// A copy of a course folder (the demo course unless another is named) in a new temporary folder.
export function freshCourse(name, from = path.join(source, "course")) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), `tq-browser-${name}-`));
  fs.cpSync(from, dir, { recursive: true });
  return dir;
}

// Polls `probe` until it gives a value that is not undefined; fails with `what` past the limit.
export async function until(what, probe, limitMs = waitLimitMs) {
  const end = Date.now() + limitMs;
  for (;;) {
    const value = await probe();
    if (value !== undefined) return value;
    if (Date.now() > end) throw new Error(`gave up waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

export async function startServer(course, options = []) {
  const child = spawn(tqscreen, ["--web", "127.0.0.1:0", ...options], {
    cwd: course, env: sessionEnv, stdio: ["ignore", "pipe", "pipe"] });
  let output = "", log = "";
  child.stdout.on("data", (d) => { output += d; });
  child.stderr.on("data", (d) => { log += d; });
  const exited = new Promise((resolve) => child.on("exit", (code) => resolve(code)));
  const url = await until("the server's address", () => output.match(/serving the course at (http:\S+)/)?.[1]);
  return {
    url,
    pid: child.pid,
    log: () => log,
    async stop() {
      child.kill("SIGTERM");
      const timer = setTimeout(() => child.kill("SIGKILL"), 15000);
      const code = await exited;
      clearTimeout(timer);
      return code;
    },
  };
}

// Whether Chromium starts at all here; the tests are skipped (exit 77) only when it does not.
export async function launchBrowser() {
  return puppeteer.launch({
    executablePath: process.env.TQ_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    timeout: 30000,
    args: ["--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage", "--no-first-run", "--mute-audio",
           "--disable-background-networking", "--disable-component-update", "--disable-sync",
           "--disable-domain-reliability", "--window-size=1400,900"],
  });
}

export async function openPage(browser, url) {
  const context = await browser.createBrowserContext(); // each page a browser of its own
  const page = await context.newPage();
  await page.setViewport({ width: 1400, height: 900 });
  await page.goto(url);
  return page;
}

// A session road: ["key", NAME] (the names of the session scripts), ["type", TEXT],
// ["click", ROW, COL], ["click", FIELD] (a field by its name), ["doubleclick", ROW, COL],
// ["wait", TEXT] (checked by the headless run), ["dump", NAME] (the page must show what the
// headless run dumped here).
function scriptOf(road) {
  const quote = (t) => `"${t.replaceAll('"', '""')}"`;
  return road.map(([step, a, b]) => {
    if (step === "key") return `key ${a}`;
    if (step === "type") return `type ${quote(a)}`;
    if (step === "click") return b === undefined ? `click ${a}` : `click ${a} ${b}`;
    if (step === "doubleclick") return `click ${a} ${b}\ndoubleclick ${a} ${b}`; // as a browser reports it
    if (step === "wait") return `wait ${quote(a)}`;
    if (step === "dump") return `dump ${a}`;
    throw new Error(`unknown step ${step}`);
  }).join("\n") + "\nquit\n";
}

// Plays a road under `tqscreen --headless` in a fresh copy of a course (the demo course
// unless another is named): the dumped screens by name, as pixels (pngjs images) with their
// text (`text`, one line a row).
export function referenceScreens(road, programArguments = [], from = undefined) {
  const course = freshCourse("reference", from);
  const script = path.join(course, "road.tqs");
  fs.writeFileSync(script, scriptOf(road));
  const dumps = path.join(course, "dump");
  const run = spawnSync(tqscreen, ["--headless", "--script", script, "--dump", dumps, "--", ...programArguments],
                        { cwd: course, env: sessionEnv, encoding: "utf8", timeout: 60000 });
  if (run.status !== 0) throw new Error(`the headless road failed:\n${run.stderr}`);
  const screens = {};
  for (const [step, name] of road) {
    if (step !== "dump") continue;
    screens[name] = PNG.sync.read(fs.readFileSync(path.join(dumps, `${name}.png`)));
    screens[name].text = fs.readFileSync(path.join(dumps, `${name}.txt`), "utf8").split("\n");
  }
  fs.rmSync(course, { recursive: true, force: true });
  return screens;
}

const keyOfName = {
  SPACE: "Space", RET: "Enter", ESC: "Escape", TAB: "Tab", UPA: "ArrowUp", DNA: "ArrowDown",
  LEA: "ArrowLeft", RIA: "ArrowRight", PGU: "PageUp", PGD: "PageDown", HOM: "Home", END: "End",
  INS: "Insert", DEL: "Delete", BKS: "Backspace", FK0: "F10",
};

export async function pressKey(page, name) {
  if (name === "BAT") {
    await page.keyboard.down("Shift");
    await page.keyboard.press("Tab");
    await page.keyboard.up("Shift");
  } else if (name.startsWith("ALT-")) {
    await page.keyboard.down("Alt");
    await page.keyboard.press(`Key${name[4]}`);
    await page.keyboard.up("Alt");
  } else if (/^FK[1-9]$/.test(name)) {
    await page.keyboard.press(`F${name[2]}`);
  } else {
    await page.keyboard.press(keyOfName[name] ?? name);
  }
}

// Clicks the middle of a screen cell (1-based), wherever the page placed and scaled it.
export async function clickCell(page, row, column, clickCount = 1) {
  const box = await page.$eval("#screen", (c) => {
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, scale: r.width / c.width, cellHeight: c.height === 200 ? 8 : 14 };
  });
  const x = box.left + ((column - 1) * 8 + 4) * box.scale;
  const y = box.top + ((row - 1) * box.cellHeight + box.cellHeight / 2) * box.scale;
  await page.mouse.click(x, y, { count: clickCount });
}

// The canvas as RGBA bytes, with its size.
export async function canvasPixels(page) {
  const { width, height, data } = await page.$eval("#screen", (c) => {
    const bytes = new Uint8Array(c.getContext("2d").getImageData(0, 0, c.width, c.height).data.buffer);
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return { width: c.width, height: c.height, data: btoa(text) };
  });
  return { width, height, data: Buffer.from(data, "base64") };
}

// How many pixels of the canvas differ from a PNG screen (all of them when the sizes differ).
export function differingPixels(canvas, png) {
  if (canvas.width !== png.width || canvas.height !== png.height) return png.width * png.height;
  let count = 0;
  for (let i = 0; i < png.data.length; i += 4)
    if (canvas.data[i] !== png.data[i] || canvas.data[i + 1] !== png.data[i + 1] || canvas.data[i + 2] !== png.data[i + 2]) ++count;
  return count;
}

// Waits until the page shows exactly the reference screen; fails naming the pixels that differ.
export async function untilScreen(page, png, name) {
  let differing = -1;
  try {
    await until(`the screen "${name}"`, async () => {
      differing = differingPixels(await canvasPixels(page), png);
      return differing === 0 ? true : undefined;
    });
  } catch (error) {
    throw new Error(`${error.message}: ${differing} pixels differ`);
  }
}

// Plays a road on the page, checking each dumped screen against the headless run's.
export async function playRoad(page, road, screens) {
  for (const [step, a, b] of road) {
    if (step === "key") await pressKey(page, a);
    else if (step === "type") await page.keyboard.type(a);
    else if (step === "click") await clickCell(page, a, b);
    else if (step === "doubleclick") await clickCell(page, a, b, 2);
    else if (step === "dump") await untilScreen(page, screens[a], a);
  }
}

// The processes below a process (its children, theirs ...), by pid.
export function descendants(pid) {
  const parents = new Map();
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, "utf8");
      const parent = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
      parents.set(Number(entry), parent);
    } catch { /* ended meanwhile */ }
  }
  const found = [];
  const below = (p) => { for (const [child, parent] of parents) if (parent === p) { found.push(child); below(child); } };
  below(pid);
  return found;
}
