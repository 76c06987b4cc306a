// Sessions of one classroom server: two browsers at once each get a session of their own on
// the same course folder and both records are written; a closed tab ends its program as
// closed input does; past the session limit the page says the server is full.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { descendants, freshCourse, launchBrowser, openPage, playRoad, pressKey, referenceScreens, startServer,
         until, untilScreen } from "./harness.mjs";

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

const title = [["wait", "Press any key or click to begin"], ["dump", "title"]];

// A student (the n-th of the roster) takes the first Science test and answers all ten right.
function testRoad(student) {
  const keys = (...names) => names.map((n) => ["key", n]);
  return [
    ...title, ...keys("SPACE", ...Array(student).fill("DNA"), "RET", "l", "DNA", "RET", "RET", "t"),
    ...keys("a", "PGD", "c", "PGD", "b", "PGD", "d", "PGD"), ["type", "Neptune"],
    ...keys("RET", "PGD", "a", "PGD"), ["type", "8"], ...keys("RET", "PGD", "c", "PGD"), ["type", "Earth"],
    ...keys("RET", "PGD"), ["type", "mars"], ...keys("RET", "ESC", "y"),
    ["wait", "Score  100"], ["dump", "scored"], ...keys("ESC", "q"), ["wait", "END OF GAME"], ["key", "RET"],
    ["wait", "LESSON MENU"], ["dump", "recorded"],
  ];
}

test("two browsers at once: two sessions, both records written", async () => {
  const course = freshCourse("two");
  const server = await startServer(course);
  try {
    const roads = [testRoad(2), testRoad(3)];
    const screens = roads.map((road) => referenceScreens(road));
    const pages = [await openPage(browser, server.url), await openPage(browser, server.url)];
    await Promise.all(pages.map((page) => untilScreen(page, screens[0].title, "title")));
    assert.equal(descendants(server.pid).length, 4, "a session process and its program for each page");
    await Promise.all(pages.map((page, i) => playRoad(page, roads[i], screens[i])));
    const record = /^SCI,1,12\/21\/2026,100,12\/21\/2026,100,1,\d+\r?$/m;
    assert.match(fs.readFileSync(path.join(course, "PLR.3"), "latin1"), record);
    assert.match(fs.readFileSync(path.join(course, "PLR.4"), "latin1"), record);
  } finally {
    await server.stop();
  }
});

test("a closed tab ends its program as closed input does, and the log says so", async () => {
  const server = await startServer(freshCourse("close"));
  try {
    const screens = referenceScreens(title);
    const page = await openPage(browser, server.url);
    await playRoad(page, title, screens);
    await pressKey(page, "SPACE"); // in the login list now, where the program waits for a reply
    const session = server.log().match(/session (\d+) started/)[1];
    assert.equal(descendants(server.pid).length, 2);
    await page.close();
    await until("the session to end", () => (descendants(server.pid).length === 0 ? true : undefined));
    const ended = new RegExp(`session ${session} ended: (.*) \\(`);
    assert.equal(await until("the end in the log", () => server.log().match(ended)?.[1]),
                 "the page was closed or its connection lost");
  } finally {
    await server.stop();
  }
});

test("past the session limit the page says the server is full, and a place freed is taken again", async () => {
  const server = await startServer(freshCourse("full"), ["--max-sessions", "1"]);
  try {
    const screens = referenceScreens(title);
    const first = await openPage(browser, server.url);
    await untilScreen(first, screens.title, "title");
    const second = await (await browser.createBrowserContext()).newPage();
    const response = await second.goto(server.url);
    assert.equal(response.status(), 503);
    assert.match(await second.$eval("body", (b) => b.textContent), /Every place on this classroom server is taken/);
    // No second session opens from a page already served either.
    const late = await first.evaluate(async () => {
      const socket = new WebSocket(new URL("session", location.href.replace(/^http/, "ws")));
      return new Promise((resolve) => { socket.onopen = () => resolve("open"); socket.onclose = () => resolve("closed"); });
    });
    assert.equal(late, "closed");
    await first.close();
    await until("the place to be free", async () => ((await second.reload()).status() === 200 ? true : undefined));
    await untilScreen(second, screens.title, "title");
  } finally {
    await server.stop();
  }
});

test("a lost connection and a long idle time each say so, and Start again starts anew", async () => {
  const server = await startServer(freshCourse("lost"), ["--idle-timeout", "0.02"]); // 1.2 s
  try {
    const screens = referenceScreens(title);
    const page = await openPage(browser, server.url);
    await untilScreen(page, screens.title, "title");
    const notice = () => page.evaluate(() => {
      const n = document.getElementById("notice");
      return n.hidden ? undefined : document.getElementById("notice-text").textContent;
    });
    // No key or click: the session ends by itself, as closed input ends it.
    assert.match(await until("the idle notice", notice), /long time without a key or a click/);
    await until("the session to end", () => (/ended: no key or click for the idle time/.test(server.log()) ? true : undefined));
    await page.click("#again");
    await untilScreen(page, screens.title, "title");
    // The session's process ends unasked (as after a crash): the page says the connection is lost.
    const [session] = descendants(server.pid);
    process.kill(session, "SIGKILL");
    assert.match(await until("the lost notice", notice), /connection to the classroom server was lost/);
  } finally {
    await server.stop();
  }
});
