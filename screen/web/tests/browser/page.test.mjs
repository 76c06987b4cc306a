// The page shows what the headless front end dumps, pixel for pixel, at the same steps of
// the same roads: the title screen on both displays, a student's login and practice answer
// by keys, a button pressed by a click.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { freshCourse, launchBrowser, openPage, playRoad, referenceScreens, startServer } from "./harness.mjs";

let browser, server;
before(async () => {
  browser = await launchBrowser();
  server = await startServer(freshCourse("page"));
});
after(async () => {
  await browser?.close();
  assert.equal(await server?.stop(), 0);
});

const title = [["wait", "Press any key or click to begin"], ["dump", "title"]];

test("the title screen on the page is the headless dump, EGA and CGA", async () => {
  for (const [query, args] of [["", []], ["?display=cga", ["6"]]]) {
    const screens = referenceScreens(title, args);
    const page = await openPage(browser, server.url + query);
    await playRoad(page, title, screens);
    await page.close();
  }
});

test("keys log a student in and answer a practice question", async () => {
  const road = [
    ...title,
    ["key", "SPACE"], ["wait", "Choose from the list"], ["dump", "login"],
    ["key", "DNA"], ["key", "RET"], ["wait", "MAIN MENU"], ["dump", "menu"],
    ["key", "l"], ["wait", "Select a subject"], ["key", "RET"], ["wait", "Select a lesson"],
    ["key", "RET"], ["wait", "LESSON MENU"], ["key", "p"],
    ["wait", "Which continent is also a single country?"], ["dump", "question"],
    ["key", "b"], ["wait", "YOUR ANSWER: South America"], ["dump", "wrong"],
    ["key", "a"], ["wait", "BEST ANSWER: Australia"], ["dump", "right"],
    // a typed answer, with the cursor in its field
    ["key", "PGD"], ["key", "PGD"], ["key", "PGD"], ["key", "PGD"],
    ["wait", "What is the largest ocean on Earth?"], ["type", "Pac"], ["dump", "typing"],
  ];
  const screens = referenceScreens(road);
  const page = await openPage(browser, server.url);
  await playRoad(page, road, screens);
  // The cursor blinks where the answer is typed: just after "Pac".
  const row = screens.typing.text.findIndex((line) => line.includes("Pac"));
  const column = screens.typing.text[row].indexOf("Pac") + 3;
  const cursor = await page.$eval("#cursor", (c) => {
    const scale = document.getElementById("screen").getBoundingClientRect().width / 640;
    return { hidden: c.hidden, x: parseFloat(c.style.left) / scale, y: parseFloat(c.style.top) / scale };
  });
  assert.equal(cursor.hidden, false);
  assert.equal(cursor.x, column * 8);
  assert.equal(Math.floor(cursor.y / 14), row);
  // The feedback of the two choices played tones, and silenced the speaker after them.
  const tones = await page.evaluate(() => window.tq.tones);
  assert.ok(tones.some((hz) => hz > 0), "tones were played");
  assert.equal(tones.at(-1), 0);
  await page.close();
});

test("a click on the title screen's button opens it", async () => {
  const road = [...title, ["click", 2, 16], ["wait", "ABOUT"], ["dump", "about"]];
  const screens = referenceScreens(road);
  const page = await openPage(browser, server.url);
  await playRoad(page, road, screens);
  await page.close();
});

test("a double click on a row of the login list picks that student", async () => {
  const login = [...title, ["key", "SPACE"], ["wait", "Choose from the list"], ["dump", "login"]];
  const lines = referenceScreens(login).login.text;
  const row = lines.findIndex((line) => line.includes("Lee, Sam")) + 1;
  assert.ok(row > 0, "the student is listed");
  const column = lines[row - 1].indexOf("Lee, Sam") + 1;
  const road = [...login, ["doubleclick", row, column], ["wait", "MAIN MENU"], ["dump", "menu"],
                ["key", "s"], ["wait", "No scores were found for Lee, Sam."], ["dump", "scores"]];
  const screens = referenceScreens(road);
  const page = await openPage(browser, server.url);
  await playRoad(page, road, screens);
  await page.close();
});
