// A school as docs/deploy.md sets it up, on this machine's loopback addresses: nginx, as this
// test's own process with the page's configuration, in front of three `tqscreen --web`
// servers of 20 places each on one course folder. Sixty students log in through the proxy at
// once, take a test with known answers and see their scores; then every player file is
// checked, the full page must arrive when every place is taken, a killed server's sessions
// end and its new students go to the others, and the Host and Origin checks hold through the
// proxy. It prints the figures docs/deploy.md gives.
import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { after, before, test } from "node:test";
import { descendants, freshCourse, recordDate, referenceScreens, startServer, until }
  from "../../screen/web/tests/browser/harness.mjs";
import { openSession } from "../../screen/web/tests/server/light_client.mjs";
import { startNginx } from "./nginx.mjs";
import { nginxSite, pageBlock, pageExample } from "./nginx_site.mjs";

const servers = 3, places = 20, students = servers * places;
const firstNumber = 5; // the demo course has PLR.1 to PLR.4
const proxyName = "tq.school.test";
const roundTrips = 200;

// The course: the demo course with sixty students more, "Pupil 05" to "Pupil 64", who come
// first in the login list ("05, Pupil" ...), in the order of their numbers.
function schoolCourse() {
  const course = freshCourse("school");
  for (let n = firstNumber; n < firstNumber + students; ++n)
    fs.writeFileSync(path.join(course, `PLR.${n}`), `${pupil(n)}, ,${n}\r\n`, "latin1");
  fs.rmSync(path.join(course, "plridx.dat"), { force: true });
  return course;
}
const pupil = (n) => `Pupil ${String(n).padStart(2, "0")}`;

// A student's road through the first Science test to his scores, with six answers right
// and four wrong: 60 points, under the 70 that open the puzzle game. Each "dump" is a screen
// the session must reach before its next keys go, as a student waits to see a screen: a key
// typed ahead into a busy program may be taken by it (a program that polls for Escape).
const questions = [
  ["Which planet is the largest?", "pick", "a"], ["Which planet is the hottest?", "pick", "a"],
  ["What is at the centre of our solar system?", "pick", "b"], ["What is the Sun?", "pick", "d"],
  ["Which planet is farthest from the Sun?", "type", "Neptune"], ["Which planet is closest to the Sun?", "pick", "a"],
  ["How many planets are in our solar system?", "type", "8"], ["Which planet is famous for its bright rings?", "pick", "a"],
  ["On which planet do we live?", "type", "Mars"], ["Which planet is known as the Red Planet?", "type", "venus"],
];
function road(n) {
  const keys = (...names) => names.map((name) => ["key", name]);
  const screen = (text, name) => [["wait", text], ["dump", name]];
  return [
    ...screen("Press any key or click to begin", "title"),
    ["key", "SPACE"], ...screen("Choose from the list", "list"),
    ...keys(...Array(n - firstNumber + 1).fill("DNA"), "RET"), ...screen("MAIN MENU", "menu"),
    ["key", "l"], ...screen("Select a subject", "subjects"),
    ...keys("DNA", "RET"), ...screen("Select a lesson", "lessons"),
    ["key", "RET"], ...screen("LESSON MENU", "lesson"),
    ["key", "t"],
    ...questions.flatMap(([question, kind, answer], i) => [
      ...screen(question, `question-${i + 1}`),
      ...(kind === "pick" ? keys(answer) : [["type", answer], ["key", "RET"], ["wait", `YOUR ANSWER: ${answer}`]]),
      ["dump", `answer-${i + 1}`],
      ...(i < questions.length - 1 ? keys("PGD") : []),
    ]),
    ["key", "ESC"], ...screen("END OF LESSON", "finished"),
    ["key", "y"], ...screen("Score  60", "scored"),
    ["key", "ESC"], ...screen("LESSON MENU", "recorded"),
    ["key", "ESC"], ...screen("MAIN MENU", "menu-again"),
    ["key", "s"], ...screen("Select a subject", "score-subjects"),
    ...keys("DNA", "RET"), ...screen("MY SCORES", "scores"),
  ];
}

// Plays a road on a light session, screen by screen.
async function play(session, steps, screens, mask) {
  for (const [step, value] of steps) {
    if (step === "key") session.press(value);
    else if (step === "type") session.type(value);
    else if (step === "dump") {
      await session.untilScreen(screens[value], mask, value);
      await session.quiet();
    }
  }
}

// A plain HTTP request to the proxy as a browser at the school's address would send it.
function proxyRequest(host, headers = {}) {
  return new Promise((resolve, reject) => {
    const r = http.request({ host: "127.0.0.1", port: nginx.port, path: headers.Upgrade ? "/session" : "/",
                             headers: { Host: host, ...headers },
                             timeout: 10000 });
    r.on("response", (response) => {
      let body = "";
      response.on("data", (d) => { body += d; });
      response.on("end", () => resolve({ status: response.statusCode, body }));
    });
    r.on("upgrade", (response, socket) => { socket.destroy(); resolve({ status: 101 }); });
    r.on("timeout", () => r.destroy(new Error("no answer")));
    r.on("error", reject);
    r.end();
  });
}
const upgradeHeaders = (origin) => ({ Origin: origin, Connection: "Upgrade", Upgrade: "websocket",
  "Sec-WebSocket-Version": "13", "Sec-WebSocket-Key": "dGhlIHNhbXBsZSBub25jZQ==" });

const startedOn = (server) => (server.log().match(/session \d+ started/g) ?? []).length;
const pss = (pid) => {
  try {
    return Number(fs.readFileSync(`/proc/${pid}/smaps_rollup`, "utf8").match(/^Pss:\s+(\d+)/m)[1]);
  } catch {
    return 0;
  }
};
const alive = (pid) => {
  try {
    return !/^\S+ \(.*\) Z/.test(fs.readFileSync(`/proc/${pid}/stat`, "utf8")); // a zombie has ended
  } catch {
    return false;
  }
};
const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * p))];

// Keystroke round trips in the login list: an arrow key, then the frame that moves the highlight.
async function roundTripsOf(session) {
  const times = [];
  for (let i = 0; i < roundTrips; ++i) {
    const frame = session.nextFrame(5000);
    const start = performance.now();
    session.press(i % 2 ? "UPA" : "DNA");
    await frame;
    times.push(session.lastFrameAt - start);
  }
  return times;
}

let course, backends = [], nginx, screens, mask;
const figures = {};
before(async () => {
  course = schoolCourse();
  // The screens of one student's road, and the cells that show his name, where another's differ.
  screens = referenceScreens(road(firstNumber), [], course);
  mask = new Set();
  for (const screen of Object.values(screens))
    screen.text.forEach((line, row) => {
      for (const name of [pupil(firstNumber), `${pupil(firstNumber).split(" ")[1]}, Pupil`])
        for (let at = line.indexOf(name); at >= 0; at = line.indexOf(name, at + 1))
          for (let column = at; column < at + name.length; ++column) mask.add(row * 80 + column);
    });
  backends = await Promise.all(Array.from({ length: servers }, () =>
    startServer(course, ["--max-sessions", String(places), "--allowed-host", proxyName])));
  nginx = await startNginx(proxyName, (listen) =>
    nginxSite({ servers: backends.map((b) => new URL(b.url).host), listen: [listen, `server_name ${proxyName};`] }));
});
after(async () => {
  await nginx?.stop();
  for (const b of backends) if (alive(b.pid)) await b.stop();
  console.log(`# figures: ${JSON.stringify(figures)}`);
  if (course) fs.rmSync(course, { recursive: true, force: true });
});

test("the page's nginx lines are the ones this test runs", () => {
  assert.equal(pageBlock(), nginxSite(pageExample), "docs/deploy.md: run node tests/school/nginx_site.mjs for its block");
});

test("the Host and Origin checks hold through the proxy", async () => {
  const own = `http://${nginx.host}`;
  assert.equal((await proxyRequest(nginx.host)).status, 200);
  assert.equal((await proxyRequest(`evil.example:${nginx.port}`)).status, 403);
  assert.equal((await proxyRequest(nginx.host, upgradeHeaders("http://evil.example"))).status, 403);
  assert.equal((await proxyRequest(nginx.host, upgradeHeaders(`http://${proxyName}`))).status, 403);
  assert.equal((await proxyRequest(nginx.host, upgradeHeaders(own))).status, 101);
});

test("keystroke round trips through the proxy and direct, with and without permessage-deflate", async () => {
  const headers = { Origin: `http://${nginx.host}`, Host: nginx.host };
  const direct = backends[0].url.replace(/^http/, "ws") + "session";
  for (const [name, url, h, deflate] of [["proxy", nginx.url, headers, false], ["proxy deflating", nginx.url, headers, true],
                                         ["direct", direct, {}, false], ["direct deflating", direct, {}, true]]) {
    const session = await openSession(url, h, { deflate });
    assert.equal(session.deflating, deflate, name);
    await session.untilScreen(screens.title, mask, "title");
    session.press("SPACE");
    await session.untilScreen(screens.list, mask, "list");
    const times = await roundTripsOf(session);
    figures[`${name} round trip ms`] = { median: +percentile(times, 0.5).toFixed(2), p90: +percentile(times, 0.9).toFixed(2) };
    await session.close();
  }
  const ended = (b) => (b.log().match(/ended: /g) ?? []).length;
  await until("the measuring sessions to end", () => (backends.every((b) => ended(b) === startedOn(b)) ? true : undefined));
});

let sessions = [];
test("sixty students at once through the proxy: each takes the test and sees his scores", async () => {
  const headers = { Origin: `http://${nginx.host}`, Host: nginx.host };
  const before = backends.map(startedOn);
  const results = await Promise.allSettled(Array.from({ length: students }, async (_, i) => {
    const n = firstNumber + i;
    const session = await openSession(nginx.url, headers);
    sessions.push(session);
    await play(session, road(n), screens, mask);
    return session;
  }));
  const refused = results.filter((r) => r.status === "rejected" && r.reason.status).length;
  figures.sessions = results.filter((r) => r.status === "fulfilled").length;
  figures.refused = refused;
  for (const r of results) if (r.status === "rejected") throw r.reason;
  assert.deepEqual(backends.map((b, i) => startedOn(b) - before[i]), Array(servers).fill(places), "least connections fills every server");
  // Every player file: the new students' each with his one record, the demo students' untouched.
  for (let n = firstNumber; n < firstNumber + students; ++n)
    assert.match(fs.readFileSync(path.join(course, `PLR.${n}`), "latin1"),
                 new RegExp(`^${pupil(n)}, ,${n}\r\nSCI,1,${recordDate},60,${recordDate},60,1,0\r\n$`), `PLR.${n}`);
  for (const n of [1, 2, 3, 4])
    assert.equal(fs.readFileSync(path.join(course, `PLR.${n}`), "latin1"),
                 fs.readFileSync(path.join(process.env.TQ_SOURCE, "course", `PLR.${n}`), "latin1"));
  // Memory of a session, counted fairly (PSS): its tqscreen and its tqlearn.
  const processes = backends.flatMap((b) => descendants(b.pid));
  figures["PSS per session MB"] = +(processes.reduce((sum, pid) => sum + pss(pid), 0) / students / 1024).toFixed(2);
});

test("with every place taken the full page arrives through the proxy", async () => {
  assert.equal(sessions.length, students);
  const page = await proxyRequest(nginx.host);
  assert.equal(page.status, 503);
  assert.match(page.body, /Every place on this classroom server is taken/, JSON.stringify(page));
  const late = await openSession(nginx.url, { Origin: `http://${nginx.host}`, Host: nginx.host }).catch((e) => e);
  assert.equal(late.status, 503);
  assert.match(late.body, /Every place on this classroom server is taken/);
});

test("a killed server's sessions end, told so, and its new students go to the others", async () => {
  const [killed, ...others] = backends;
  const itsProcesses = descendants(killed.pid);
  assert.equal(itsProcesses.length, 2 * places);
  const killedAt = performance.now();
  process.kill(killed.pid, "SIGKILL");
  await until("the killed server's sessions to end", () => (itsProcesses.some(alive) ? undefined : true), 15000);
  figures["killed server's sessions ended within ms"] = Math.round(performance.now() - killedAt);
  const ends = await Promise.all(sessions.map((s) => Promise.race([s.closed, new Promise((r) => setTimeout(() => r(null), 3000))])));
  const told = ends.filter((e) => e && e.code === 1001 && e.reason === "the classroom server stopped").length;
  assert.equal(told, places, "the killed server's students are told their session ended");
  // The others' students leave; new ones come through the proxy and reach only the living servers.
  await Promise.all(sessions.filter((s, i) => !ends[i]).map((s) => s.close()));
  await until("the places to be free", () => (others.every((b) => / \(0 of 20\)$/m.test(b.log().trimEnd())) ? true : undefined));
  const before = others.map(startedOn);
  const late = await Promise.all(Array.from({ length: 10 }, () =>
    openSession(nginx.url, { Origin: `http://${nginx.host}`, Host: nginx.host })));
  await Promise.all(late.map((s) => s.untilScreen(screens.title, mask, "title")));
  assert.equal(others.reduce((sum, b, i) => sum + startedOn(b) - before[i], 0), 10);
  await Promise.all(late.map((s) => s.close()));
});
