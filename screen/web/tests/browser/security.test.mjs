// What the classroom server refuses: WebSockets from other pages, paths outside the page's
// own files, other methods, oversized requests and messages; what it sends with the page.
import assert from "node:assert/strict";
import http from "node:http";
import { after, before, test } from "node:test";
import { freshCourse, launchBrowser, openPage, startServer, until } from "./harness.mjs";

let server, address;
before(async () => {
  server = await startServer(freshCourse("security"));
  address = new URL(server.url);
});
after(async () => { assert.equal(await server?.stop(), 0); });

// One raw request (the path as written, never normalised): the status, or "upgrade" for a
// WebSocket accepted, or "closed" when the server hung up without an answer.
function request(method, rawPath, headers = {}) {
  return new Promise((resolve, reject) => {
    const r = http.request({ host: address.hostname, port: address.port, method, path: rawPath, headers,
                             timeout: 10000 });
    r.on("response", (response) => {
      let body = "";
      response.on("data", (d) => { body += d; });
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers, body }));
    });
    r.on("upgrade", (response, socket) => { socket.destroy(); resolve({ status: "upgrade" }); });
    r.on("timeout", () => r.destroy(new Error("no answer")));
    r.on("error", (error) => (error.code === "ECONNRESET" || error.message === "socket hang up"
      ? resolve({ status: "closed" }) : reject(error)));
    r.end();
  });
}

function upgrade(origin, target = "/session") {
  const headers = { Connection: "Upgrade", Upgrade: "websocket", "Sec-WebSocket-Version": "13",
                    "Sec-WebSocket-Key": "dGhlIHNhbXBsZSBub25jZQ==" };
  if (origin !== undefined) headers.Origin = origin;
  return request("GET", target, headers);
}

test("only the page's own origin opens a session", async () => {
  const cases = [
    [`http://${address.host}`, "/session", "upgrade"],
    [`http://${address.host}`, "/session?display=cga", "upgrade"],
    ["http://evil.example", "/session", 403],
    [`http://${address.hostname}:1`, "/session", 403],
    ["null", "/session", 403],
    [undefined, "/session", 403],
    [`http://${address.host}`, "/other", 404],
  ];
  for (const [origin, target, status] of cases)
    assert.equal((await upgrade(origin, target)).status, status, `${origin} ${target}`);
  // the accepted ones started sessions that end when their socket is gone
  await until("the test sessions to end", () => (/(ended.*){2}/s.test(server.log()) ? true : undefined));
});

test("nothing outside the page's own files is served", async () => {
  const refused = ["/../../../etc/passwd", "/%2e%2e/%2e%2e/etc/passwd", "/..%2f..%2fetc%2fpasswd", "//etc/passwd",
                   "/index.html", "/tq.js/..", "/web/tq.js", "/tq.cfg", "/PLR.1", "/lib/TQDE.LBR", "/full.html",
                   "/TQ.JS", "/tq.js%00", "/session"];
  for (const target of refused) assert.equal((await request("GET", target)).status, 404, target);
  for (const target of ["/", "/tq.js", "/tq.css", "/icon.svg", "/?display=cga"])
    assert.equal((await request("GET", target)).status, 200, target);
  assert.equal((await request("POST", "/")).status, 405);
  assert.equal((await request("GET", "/", { "X-Big": "x".repeat(20000) })).status, "closed");
});

test("the page comes with a Content-Security-Policy and runs under it", async () => {
  const page = await request("GET", "/");
  assert.match(page.headers["content-security-policy"], /default-src 'none'/);
  assert.match(page.headers["content-security-policy"], /script-src 'self'/);
  assert.equal(page.headers["x-content-type-options"], "nosniff");
  const browser = await launchBrowser();
  try {
    const tab = await openPage(browser, server.url);
    await until("a frame", () => tab.evaluate(() => (window.tq.frames > 0 ? true : undefined)));
    // A message larger than any event ends its session: the connection is closed, with
    // 1009 (too big), or 1006 when the reset for the unread rest overtakes the close frame.
    const before = (server.log().match(/ended/g) ?? []).length;
    const code = await tab.evaluate(() => new Promise((resolve) => {
      const socket = new WebSocket(new URL("session", location.href.replace(/^http/, "ws")));
      socket.onopen = () => socket.send("key\t" + "x".repeat(5000) + "\t\t");
      socket.onclose = (event) => resolve(event.code);
    }));
    assert.ok([1009, 1006].includes(code), `closed with ${code}`);
    await until("the session to end", () => ((server.log().match(/ended/g) ?? []).length > before ? true : undefined));
  } finally {
    await browser.close();
  }
});
