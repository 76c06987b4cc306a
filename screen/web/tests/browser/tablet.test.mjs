// The page on a tablet: with touch emulation and a tablet's viewport, a student logs in by
// taps, answers a practice question by taps, types a fill-in answer through the hidden input
// as a soft keyboard sends it, and moves with the key bar; the accessibility tree holds the
// screen's text (exactly the headless text dump), the feedback, and never the password; a
// teacher writes a lesson item with the soft keyboard and the key bar's Tab; a phone's viewport
// fits without scrolling either way up.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { freshCourse, launchBrowser, referenceScreens, startServer, until, untilScreen } from "./harness.mjs";

let browser, server, course;
before(async () => {
  browser = await launchBrowser();
  course = freshCourse("tablet");
  server = await startServer(course);
});
after(async () => {
  await browser?.close();
  assert.equal(await server?.stop(), 0);
});

const tablet = { width: 820, height: 1180, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

async function openTouchPage(viewport, query = "") {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  await page.goto(server.url + query);
  return page;
}

// Taps the middle of a screen cell (1-based).
async function tapCell(page, row, column) {
  const box = await page.$eval("#screen", (c) => {
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, x: r.width / c.width, y: r.height / c.height, cellHeight: c.height === 200 ? 8 : 14 };
  });
  await page.touchscreen.tap(box.left + ((column - 1) * 8 + 4) * box.x,
                             box.top + ((row - 1) * box.cellHeight + box.cellHeight / 2) * box.y);
}

// Taps the input field of the screen (the page knows where from the text view).
async function tapField(page) {
  const [row, column, width] = await until("an input field", () => page.evaluate(() => window.tq.inputs?.[0]));
  await tapCell(page, row, column + Math.floor(width / 2));
}

// Taps a key of the key bar, by the key name of the session scripts.
const barKey = { ESC: "Escape", PGD: "PageDown", PGU: "PageUp", RET: "Enter", TAB: "Tab", FK1: "F1", FK0: "F10" };
async function tapBarKey(page, name) {
  const box = await page.$eval(`#keys button[data-key="${barKey[name]}"]:not([data-modifiers])`, (b) => {
    const r = b.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  await page.touchscreen.tap(box.x, box.y);
}

// The screen's text as the text view must hold it: the dump's rows, frames and block
// graphics read as spaces, no trailing spaces.
const viewOfDump = (lines) => lines.slice(0, 25).map((line) => line.replace(/[\u2500-\u259f]/g, " ").trimEnd());
const textView = (page) => page.$$eval("#text-view > div", (rows) => rows.map((row) => row.textContent));

// Every name and value in the accessibility tree, as one text.
async function accessibleText(page) {
  const texts = [];
  const walk = (node) => {
    if (!node) return;
    for (const field of ["name", "value", "description"]) if (typeof node[field] === "string") texts.push(node[field]);
    for (const child of node.children ?? []) walk(child);
  };
  walk(await page.accessibility.snapshot({ interestingOnly: false }));
  return texts.join("\n");
}

async function untilSaid(page, text) {
  return until(`"${text}" in the accessibility tree`, async () => ((await accessibleText(page)).includes(text) ? true : undefined));
}

// Types as a soft keyboard does, into the hidden input that a tap focused: a password at once
// (Input.insertText), other text composed letter by letter, with a slip that the keyboard's
// prediction then mends as it commits the word.
async function softType(page, text) {
  const typing = await page.evaluate(() => document.activeElement.id === "typing" && document.activeElement.type);
  assert.ok(typing, "the tap raised the keyboard");
  if (typing === "password") {
    await page.keyboard.sendCharacter(text);
    return;
  }
  const cdp = await page.createCDPSession();
  for (let n = 1; n < text.length; ++n) {
    const composed = n === text.length - 1 ? text.slice(0, n - 1) + "x" : text.slice(0, n);
    await cdp.send("Input.imeSetComposition", { text: composed, selectionStart: n, selectionEnd: n });
  }
  await cdp.send("Input.insertText", { text });
  await cdp.detach();
}

// Plays a road by touch: "click" and "doubleclick" are taps, "key" a key of the key bar,
// "type" text the soft keyboard inserts into the hidden input, "wait" for a text of the text
// view; at each "dump" the canvas and the text view must be the headless run's.
async function playByTouch(page, road, screens) {
  for (const [step, a, b] of road) {
    if (step === "click" && b === undefined) await tapField(page);
    else if (step === "click") await tapCell(page, a, b);
    else if (step === "doubleclick") {
      await tapCell(page, a, b);
      await tapCell(page, a, b);
    } else if (step === "key") await tapBarKey(page, a);
    else if (step === "type") await softType(page, a); else if (step === "wait") {
      await until(`"${a}" in the text view`, async () => ((await textView(page)).join("\n").includes(a) ? true : undefined));
    } else if (step === "dump") {
      await untilScreen(page, screens[a], a);
      const wanted = viewOfDump(screens[a].text);
      await until(`the text view of "${a}"`, async () =>
        JSON.stringify(await textView(page)) === JSON.stringify(wanted) ? true : undefined);
    }
  }
}

// A road whose taps find their cells on the screens of the headless run: tap(TEXT) taps the
// first character of a text on the screen that the road has reached so far.
function roadOfTaps() {
  const road = [];
  const cellOf = (text) => {
    const lines = referenceScreens([...road, ["dump", "here"]]).here.text;
    const row = lines.findIndex((line) => line.includes(text));
    assert.ok(row >= 0, `"${text}" is on the screen:\n${lines.join("\n")}`);
    return [row + 1, lines[row].indexOf(text) + 1];
  };
  return {
    road,
    add: (...steps) => road.push(...steps),
    tap: (text) => road.push(["click", ...cellOf(text)]),
    doubleTap: (text) => road.push(["doubleclick", ...cellOf(text)]),
  };
}

test("a student logs in, answers and moves on by touch alone, and hears the screen", async () => {
  const r = roadOfTaps();
  r.add(["wait", "Press any key or click to begin"], ["dump", "title"]);
  const title = r.road.length;
  r.tap("Press any key");
  r.add(["wait", "Choose from the list"]);
  r.tap("SUPERVISOR");
  r.tap("Log on");
  r.add(["wait", "SUPERVISOR PASSWORD"], ["click", "PASS"], ["type", "teach"], ["dump", "password"]);
  const password = r.road.length;
  r.add(["key", "ESC"], ["wait", "Choose from the list"]);
  r.tap("Lee, Sam");
  r.tap("Log on");
  r.add(["wait", "MAIN MENU"], ["dump", "menu"]);
  r.tap("Lessons");
  r.add(["wait", "Select a subject"]);
  r.doubleTap("World Geography");
  r.add(["wait", "Select a lesson"]);
  r.doubleTap("Continents and Oceans");
  r.add(["wait", "LESSON MENU"]);
  r.tap("Practice");
  r.add(["wait", "Which continent is also a single country?"], ["dump", "question"]);
  r.tap("B  South America");
  r.add(["wait", "YOUR ANSWER: South America"], ["dump", "wrong"]);
  const wrong = r.road.length;
  r.tap("A  Australia");
  r.add(["wait", "BEST ANSWER: Australia"], ["key", "PGD"], ["key", "PGD"], ["key", "PGD"], ["key", "PGD"],
        ["wait", "What is the largest ocean on Earth?"], ["click", "ONE_INP"], ["type", "Pacific"],
        ["key", "RET"], ["wait", "YOUR ANSWER: Pacific"], ["dump", "typed"], ["key", "ESC"], ["wait", "END PRACTICE"]);
  r.tap("Yes");
  r.add(["wait", "LESSON MENU"], ["dump", "back"]);
  const screens = referenceScreens(r.road);

  const page = await openTouchPage(tablet);
  assert.equal(await page.$eval("#keys", (k) => k.hidden), false, "the key bar shows on a touch device");
  for (const size of await page.$$eval("#keys button", (all) => all.map((b) => { const r = b.getBoundingClientRect(); return { width: r.width, height: r.height }; })))
    assert.ok(size.width >= 44 && size.height >= 44, `a key of ${size.width} x ${size.height} CSS pixels`);

  await playByTouch(page, r.road.slice(0, title), screens);
  await untilSaid(page, "Press any key or click to begin");

  // The supervisor's password: typed through the hidden input, now a password input, and
  // nowhere in the accessibility tree; the live region said the field by its kind alone.
  await playByTouch(page, r.road.slice(title, password), screens);
  assert.equal(await page.$eval("#typing", (t) => t.type), "password");
  const saidLines = await page.$$eval("#said > div", (lines) => lines.map((line) => line.textContent));
  assert.deepEqual([saidLines[0], saidLines.at(-1)], ["SUPERVISOR PASSWORD", "password field, empty"]);
  assert.ok(!(await accessibleText(page)).includes("teach"), "the password is not in the accessibility tree");

  // A wrong answer: its feedback (each text that the wrong answer put on the screen) is in the
  // accessibility tree and said by the live region.
  await playByTouch(page, r.road.slice(password, wrong), screens);
  assert.ok(!(await accessibleText(page)).includes("teach"));
  const parts = (lines) => viewOfDump(lines).flatMap((line) => line.split(/ {3,}/)).map((p) => p.trim()).filter(Boolean);
  const feedback = parts(screens.wrong.text).filter((p) => !parts(screens.question.text).includes(p));
  assert.ok(feedback.some((p) => p.includes("YOUR ANSWER: South America")), feedback.join(" | "));
  const said = await page.$eval("#said", (s) => s.textContent);
  const tree = await accessibleText(page);
  for (const text of feedback) {
    assert.ok(said.includes(text), `"${text}" is said: ${said}`);
    assert.ok(tree.includes(text), `"${text}" is in the accessibility tree`);
  }

  // The typed answer, the key bar's PgDn, Enter and Esc, and a tap on "Yes".
  await playByTouch(page, r.road.slice(wrong), screens);
  assert.deepEqual(await page.evaluate(() => [window.scrollX, window.scrollY, window.visualViewport.scale]), [0, 0, 1]);
  await page.close();
});

test("a teacher writes a lesson item on a tablet, each text in its own field", async () => {
  const r = roadOfTaps();
  r.add(["wait", "Press any key or click to begin"]);
  r.tap("Press any key");
  r.add(["wait", "Choose from the list"]);
  r.tap("SUPERVISOR");
  r.tap("Log on");
  r.add(["wait", "SUPERVISOR PASSWORD"], ["click", "PASS"], ["type", "teacher"], ["key", "RET"],
        ["wait", "SUPERVISOR MENU"]);
  r.tap("System manager");
  r.add(["wait", "SYSTEM MANAGER"]);
  r.tap("Lessons");
  r.add(["wait", "SELECT SUBJECT"]);
  r.doubleTap("World Geography");
  r.add(["wait", "Add a lesson"]);
  r.tap("Add a lesson");
  // A question that fits its first line, then the key bar's Tab to each next field.
  r.add(["wait", "ITEM 1  of 30"], ["click", "LES_TIT"]);
  for (const text of ["Capitals", "Cities of Europe", "Choose the capital.", "Which city is the capital of France?",
                      "Paris", "Rome"])
    r.add(["type", text], ["key", "TAB"]);
  r.add(["wait", "Rome"], ["key", "FK0"], ["wait", "NOT FINISHED"]);
  r.tap("Yes");
  r.add(["wait", "Lessons of the subject:"]);
  const screens = referenceScreens(r.road);

  const page = await openTouchPage(tablet);
  await playByTouch(page, r.road, screens);
  await page.close();
  const saved = fs.readdirSync(course).find((name) => name.toLowerCase() === "geoles.3");
  assert.ok(saved, "the lesson was saved");
  const lines = fs.readFileSync(path.join(course, saved), "latin1").split("\r\n");
  assert.deepEqual(lines.slice(0, 9), ["Capitals", "Cities of Europe", "", "1", "1B", "Choose the capital.",
                                       "Which city is the capital of France?", "Paris", "Rome"]);
});

// Where the screen and the key bar are, and what a scroll could reach.
const layoutOf = (page) => page.evaluate(() => {
  const box = (element) => {
    const r = element.getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
  };
  const canvas = document.getElementById("screen");
  return {
    width: window.innerWidth, height: window.innerHeight, ratio: window.devicePixelRatio,
    scrollWidth: document.documentElement.scrollWidth, scrollHeight: document.documentElement.scrollHeight,
    screen: box(canvas), keys: [...document.querySelectorAll("#keys button")].map(box),
    rendering: getComputedStyle(canvas).imageRendering,
  };
});

function assertFits(layout, what) {
  assert.ok(layout.scrollWidth <= layout.width && layout.scrollHeight <= layout.height, `${what}: nothing to scroll`);
  for (const item of [layout.screen, ...layout.keys]) {
    assert.ok(item.left >= 0 && item.top >= 0 && item.right <= layout.width && item.bottom <= layout.height,
              `${what}: ${JSON.stringify(item)} is inside ${layout.width} x ${layout.height}`);
  }
  for (const key of layout.keys) assert.ok(key.width >= 44 && key.height >= 44, `${what}: a key of ${key.width} x ${key.height}`);
  // crisp: whole device pixels across (to the 1/64 pixel that layout rounds to), each screen
  // pixel drawn without smoothing
  const across = layout.screen.width * layout.ratio;
  assert.ok(Math.abs(across - Math.round(across)) < 0.1, JSON.stringify(layout.screen));
  assert.equal(layout.rendering, "pixelated", JSON.stringify(layout));
}

test("a phone fits without scrolling either way up and follows a rotation", async () => {
  const upright = { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
  const page = await openTouchPage(upright);
  await until("the first frame", () => page.evaluate(() => (window.tq.frames > 0 ? true : undefined)));
  const up = await layoutOf(page);
  assertFits(up, "upright");
  assert.equal(up.screen.width, 360, "too small for 2x: the screen takes the whole width");
  // The layout follows the resize that a rotation is (it is polled: the page refits on the event).
  await page.setViewport({ ...upright, width: 640, height: 360, isLandscape: true });
  const across = await until("the rotated layout", async () => {
    const layout = await layoutOf(page);
    return layout.width === 640 && layout.screen.width !== up.screen.width ? layout : undefined;
  });
  assertFits(across, "on its side");
  assert.ok(across.screen.width > up.screen.width, "the screen grew with the wider view");
  await page.setViewport(upright);
  await until("the upright layout again", async () =>
    JSON.stringify(await layoutOf(page)) === JSON.stringify(up) ? true : undefined);
  await page.close();
});

test("the key bar shows on touch devices, elsewhere only on request", async () => {
  const desktop = { width: 1400, height: 900 };
  for (const [viewport, query, shown] of [[desktop, "", false], [desktop, "?keys=on", true], [tablet, "?keys=off", false]]) {
    const page = await openTouchPage(viewport, query);
    await until("the first frame", () => page.evaluate(() => (window.tq.frames > 0 ? true : undefined)));
    assert.equal(await page.$eval("#keys", (k) => !k.hidden), shown, `${JSON.stringify(viewport)} ${query}`);
    await page.close();
  }
});

test("the keyboard key raises and lowers the soft keyboard, and the other keys leave it up", async () => {
  const page = await openTouchPage(tablet);
  await until("the first frame", () => page.evaluate(() => (window.tq.frames > 0 ? true : undefined)));
  const tapKey = async (selector) => {
    const [x, y] = await page.$eval(selector, (b) => {
      const r = b.getBoundingClientRect();
      return [r.left + r.width / 2, r.top + r.height / 2];
    });
    await page.touchscreen.tap(x, y);
    return page.evaluate(() => [document.activeElement.id, document.getElementById("keyboard").ariaPressed]);
  };
  assert.deepEqual(await tapKey("#keyboard"), ["typing", "true"]);
  assert.deepEqual(await tapKey('#keys button[data-key="Tab"][data-modifiers]'), ["typing", "true"]);
  assert.deepEqual(await tapKey("#keyboard"), ["screen", "false"]);
  await page.close();
});
