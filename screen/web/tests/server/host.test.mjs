// The host names a classroom server answers to: on a loopback address the loopback names
// only, so that no page on a name rebound to 127.0.0.1 reaches it; the names given with
// --allowed-host besides; and the Origin still checked against the Host.
import assert from "node:assert/strict";
import http from "node:http";
import { test } from "node:test";
import { freshCourse, startServer, until } from "../browser/harness.mjs";

// A request to the server with the given Host (and Origin, for a WebSocket): its status, or
// "upgrade" when a session was opened.
function request(server, host, origin) {
  const address = new URL(server.url);
  const headers = { Host: host };
  if (origin !== undefined)
    Object.assign(headers, { Origin: origin, Connection: "Upgrade", Upgrade: "websocket",
                             "Sec-WebSocket-Version": "13", "Sec-WebSocket-Key": "dGhlIHNhbXBsZSBub25jZQ==" });
  return new Promise((resolve, reject) => {
    const r = http.request({ host: address.hostname, port: address.port, path: origin === undefined ? "/" : "/session",
                             headers, timeout: 10000 });
    r.on("response", (response) => { response.resume(); resolve(response.statusCode); });
    r.on("upgrade", (response, socket) => { socket.destroy(); resolve("upgrade"); });
    r.on("timeout", () => r.destroy(new Error("no answer")));
    r.on("error", reject);
    r.end();
  });
}

async function check(server, cases) {
  const port = new URL(server.url).port;
  for (const [host, origin, expected] of cases) {
    const h = host.replace("PORT", port), o = origin?.replace("PORT", port);
    assert.equal(await request(server, h, o), expected, `Host ${h}, Origin ${o}`);
  }
}

test("a loopback server answers to the loopback names only", async () => {
  const server = await startServer(freshCourse("host-loopback"));
  try {
    await check(server, [
      ["127.0.0.1:PORT", undefined, 200],
      ["localhost:PORT", undefined, 200],
      ["localhost", undefined, 200],
      ["[::1]:PORT", undefined, 200],
      ["evil.example:PORT", undefined, 403],   // a name rebound to 127.0.0.1: not even the page
      ["evil.example", "http://evil.example", 403],
      ["evil.example:PORT", "http://evil.example:PORT", 403],
      ["tq.school.test", "http://tq.school.test", 403],
      ["localhost:PORT", "http://localhost:PORT", "upgrade"],
      ["[::1]:PORT", "http://[::1]:PORT", "upgrade"],
      ["localhost:PORT", "http://127.0.0.1:PORT", 403], // the Origin is still the page's own
    ]);
    await until("the test sessions to end", () => ((server.log().match(/ended: /g) ?? []).length === 2 ? true : undefined));
    assert.match(server.log(), /refused a request for the host name "evil.example:\d+"/);
  } finally {
    await server.stop();
  }
});

test("--allowed-host adds the names a proxy passes on, and only those", async () => {
  const server = await startServer(freshCourse("host-allowed"),
                                   ["--allowed-host", "tq.school.test", "--allowed-host", "tq2.school.test"]);
  try {
    await check(server, [
      ["tq.school.test", undefined, 200],
      ["TQ.School.Test:8443", undefined, 200],
      ["tq2.school.test", undefined, 200],
      ["localhost:PORT", undefined, 200],
      ["tq3.school.test", undefined, 403],
      ["school.test", undefined, 403],
      ["tq.school.test:8443", "https://tq.school.test:8443", "upgrade"],
      ["tq.school.test", "https://tq.school.test:8443", 403], // a proxy that drops the port
      ["evil.example", "http://evil.example", 403],
    ]);
  } finally {
    await server.stop();
  }
});
