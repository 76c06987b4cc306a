// The browser rows of scripts/bench: keystroke to painted canvas in Chromium on the courseware
// page (a list row down and up on the login list, Space on the title, Esc on the login list)
// and, interleaved key by key in the same browser, on the WebSocket echo page that paints one
// cell (echo_server.mjs), its floor; and the bytes the server sends for each key along the
// practice road, counted on the wire. Prints one JSON object: the samples in milliseconds,
// the bytes per key.
//   TQ_BUILD=build TQ_SOURCE=. node bench/web/browser_rows.mjs [--quick]
import { freshCourse, launchBrowser, openPage, pressKey, startServer, until } from "../../screen/web/tests/browser/harness.mjs";
import { countingProxy } from "./counting_proxy.mjs";
import { startEcho } from "./echo_server.mjs";
import { practiceRoad } from "./practice_road.mjs";

const quick = process.argv.includes("--quick");
const rounds = quick ? 8 : 30;     // a round: Space, the moves, Esc
const movesPerRound = quick ? 10 : 20;
const quietMs = 250;               // a screen is drawn when no frame came for this long

const frames = (page) => page.evaluate(() => window.tq.frames);
const markKeys = (page) =>
  page.evaluate(() => window.addEventListener("keydown", () => { window.keyAt = performance.now(); }, true));

// Milliseconds from the key's keydown to the last frame it drew: the first frame, or with
// `whole` the last of those that come until the page is quiet.
async function keyToCanvas(page, key, whole = false) {
  const before = await frames(page);
  await pressKey(page, key);
  await until(`a frame after ${key}`, async () => ((await frames(page)) > before ? true : undefined));
  if (whole) {
    let seen = await frames(page);
    for (;;) {
      await new Promise((resolve) => setTimeout(resolve, quietMs));
      const now = await frames(page);
      if (now === seen) break;
      seen = now;
    }
  }
  return page.evaluate(() => window.tq.lastFrameAt - window.keyAt);
}

// The bytes of each key of the practice road, each key's once the server sent nothing more
// for a while.
async function roadBytes(browser, url) {
  const proxy = await countingProxy(url);
  const page = await openPage(browser, proxy.url);
  const still = async () => {
    let seen = -1;
    while (proxy.received() !== seen) {
      seen = proxy.received();
      await new Promise((resolve) => setTimeout(resolve, 300));
    }
  };
  await until("the title", async () => ((await frames(page)) > 0 ? true : undefined));
  await still();
  const bytes = [];
  for (const key of practiceRoad) {
    const start = proxy.received();
    await pressKey(page, key);
    await still();
    bytes.push(proxy.received() - start);
  }
  await page.close();
  await proxy.stop();
  return bytes;
}

const server = await startServer(freshCourse("bench-rows"));
const echo = await startEcho();
const browser = await launchBrowser();
try {
  const page = await openPage(browser, server.url);
  const floorPage = await openPage(browser, echo.url);
  await until("the title", async () => ((await frames(page)) > 0 ? true : undefined));
  await until("the echo page", () => floorPage.evaluate(() => window.tq.open));
  await new Promise((resolve) => setTimeout(resolve, 1000)); // the title drawn whole
  await markKeys(page);
  await markKeys(floorPage);
  const samples = { move: [], space: [], escape: [], echo: [], bytes: await roadBytes(browser, server.url) };
  const floor = async () => samples.echo.push(await keyToCanvas(floorPage, "DNA"));
  for (let round = 0; round < rounds; ++round) {
    samples.space.push(await keyToCanvas(page, "SPACE", true));
    await floor();
    for (let i = 0; i < movesPerRound; ++i) {
      samples.move.push(await keyToCanvas(page, i % 2 ? "UPA" : "DNA"));
      await floor();
    }
    samples.escape.push(await keyToCanvas(page, "ESC", true));
    await floor();
  }
  console.log(JSON.stringify(samples));
} finally {
  await browser.close();
  await echo.stop();
  await server.stop();
}
