// Measures the browser front end (a benchmark, not a test): the bytes sent per keystroke
// along the practice road (on the wire, through a counting relay), the processor time of a
// keystroke in the session beside the same keystrokes under the headless front end, and the
// memory of one session. Keystroke to canvas against its floor is browser_rows.mjs's.
//   TQ_BUILD=build TQ_SOURCE=. node bench/web/keystroke.mjs
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { descendants, freshCourse, launchBrowser, openPage, pressKey, startServer, tqscreen, until }
  from "../../screen/web/tests/browser/harness.mjs";
import { countingProxy } from "./counting_proxy.mjs";
import { practiceRoad as road } from "./practice_road.mjs";

const moves = 300;
const settle = async (page) => {
  // the screen is still when no frame came for a while
  let last = -1;
  await until("a still screen", async () => {
    const now = await page.evaluate(() => window.tq.frames);
    const still = now === last;
    last = now;
    if (!still) await new Promise((r) => setTimeout(r, 300));
    return still ? true : undefined;
  });
};
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const memoryOf = (pid) => {
  const text = fs.readFileSync(`/proc/${pid}/smaps_rollup`, "utf8");
  const kib = (field) => Number(text.match(new RegExp(`^${field}:\\s+(\\d+)`, "m"))[1]);
  return { rss: kib("Rss"), pss: kib("Pss") };
};

const server = await startServer(freshCourse("bench"));
const browser = await launchBrowser();
const proxy = await countingProxy(server.url);
const page = await openPage(browser, proxy.url);
await until("the title", () => page.evaluate(() => (window.tq.frames > 0 ? true : undefined)));
await settle(page);

// Bytes per keystroke along the practice road.
const before = proxy.received();
const perKey = [];
for (const key of road) {
  const start = proxy.received();
  await pressKey(page, key);
  await settle(page);
  perKey.push(proxy.received() - start);
}
const total = proxy.received() - before;

// Memory of one session: its process and its program, in the practice.
const session = descendants(server.pid);
const memory = session.map((pid) => ({ pid, name: fs.readFileSync(`/proc/${pid}/comm`, "utf8").trim(), ...memoryOf(pid) }));

// Processor time of a keystroke, back at the login list, where each arrow moves the highlight.
await pressKey(page, "ESC"); await settle(page);
await pressKey(page, "y"); await settle(page);
await pressKey(page, "ESC"); await settle(page);
await pressKey(page, "ESC"); await settle(page);
await pressKey(page, "SPACE"); await settle(page);
const cpuMs = () => descendants(server.pid).reduce((sum, pid) => {
  const stat = fs.readFileSync(`/proc/${pid}/stat`, "utf8");
  const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
  return sum + (Number(fields[11]) + Number(fields[12])) * 10; // utime + stime, in 10 ms ticks
}, 0);
const cpuBefore = cpuMs();
for (let i = 0; i < moves; ++i) {
  const frames = await page.evaluate(() => window.tq.frames);
  await pressKey(page, i % 2 ? "UPA" : "DNA");
  await until("the frame", () => page.evaluate((n) => (window.tq.frames > n ? true : undefined), frames));
}
const cpuPerKey = (cpuMs() - cpuBefore) / moves;
await browser.close();
await proxy.stop();
await server.stop();

// The same keystrokes under the headless front end: the run with them less the run without.
function headlessRun(keys) {
  const course = freshCourse("bench-headless");
  const script = path.join(course, "bench.tqs");
  fs.writeFileSync(script, ["wait \"Press any key\"", "key SPACE", "wait \"Choose from the list\"",
                            ...keys, "quit", ""].join("\n"));
  const start = process.hrtime.bigint();
  const run = spawnSync(tqscreen, ["--headless", "--script", script], { cwd: course, encoding: "utf8" });
  const ms = Number(process.hrtime.bigint() - start) / 1e6;
  fs.rmSync(course, { recursive: true, force: true });
  if (run.status !== 0) throw new Error(run.stderr);
  return ms;
}
const keys = Array.from({ length: moves }, (_, i) => `key ${i % 2 ? "UPA" : "DNA"}`);
const headless = [0, 1, 2].map(() => (headlessRun(keys) - headlessRun([])) / moves);

console.log(`the first screen, whole, with the palette: ${before} bytes`);
console.log(`bytes per keystroke on the practice road: ${(total / road.length).toFixed(0)} on average, ` +
            `median ${median(perKey)}, largest ${Math.max(...perKey)} (${road.length} keys, ${total} bytes)`);
console.log(`  per key: ${road.map((k, i) => `${k} ${perKey[i]}`).join(", ")}`);
console.log(`the same keystroke headless (key to the next wait): median ${median(headless).toFixed(2)} ms`);
console.log(`processor time of the session (tqscreen and tqlearn) per keystroke: ${cpuPerKey.toFixed(2)} ms`);
for (const m of memory) console.log(`memory of the session's ${m.name} (${m.pid}): RSS ${m.rss} KiB, PSS ${m.pss} KiB`);
