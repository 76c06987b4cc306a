// What one page can make a session hold: a page that sends key messages as fast as it can,
// reading nothing or reading everything, ends its session with its reason said, and the
// session's memory stays small all along.
import assert from "node:assert/strict";
import fs from "node:fs";
import { test } from "node:test";
import WebSocket from "ws";
import { descendants, freshCourse, startServer, until } from "../browser/harness.mjs";
import { keyMessage } from "./light_client.mjs";

const floodMs = 8000;      // the flood stops by itself after this
const peakLimitKiB = 20 << 10; // a session is about 6 MB; an unbounded queue passes 20 MB in a few seconds

// The highest resident size a process reached (its VmHWM), or 0 once it is gone.
function peakKiB(pid) {
  try {
    return Number(fs.readFileSync(`/proc/${pid}/status`, "utf8").match(/^VmHWM:\s+(\d+)/m)[1]);
  } catch {
    return 0;
  }
}

async function flood(server, { reads }) {
  // Without permessage-deflate: ws queues the messages it deflates outside bufferedAmount,
  // which would no longer hold the flood to what the socket takes.
  const socket = new WebSocket(server.url.replace(/^http/, "ws") + "session",
                               { origin: server.url.replace(/\/$/, ""), perMessageDeflate: false });
  const closed = new Promise((resolve) => socket.on("close", (code, reason) => resolve({ code, reason: String(reason) })));
  await new Promise((resolve, reject) => { socket.on("open", resolve); socket.on("error", reject); });
  const session = await until("the session process", () => descendants(server.pid)[0]);
  if (!reads) socket.pause(); // nothing is read from here on: what the server sends stays with it
  let sent = 0, peak = 0, open = true;
  closed.then(() => { open = false; });
  const end = Date.now() + floodMs;
  const keys = [keyMessage("DNA"), keyMessage("UPA")];
  while (open && Date.now() < end) {
    // two at a time, as much as the socket takes
    if (socket.bufferedAmount < (1 << 20)) {
      for (const key of keys) socket.send(key);
      sent += 2;
    }
    peak = Math.max(peak, peakKiB(session));
    await new Promise((resolve) => setImmediate(resolve));
  }
  peak = Math.max(peak, peakKiB(session));
  const endedByServer = !open; // before the flood's time was up
  socket.resume();
  const result = await Promise.race([closed, new Promise((resolve) => setTimeout(() => resolve(null), 5000))]);
  socket.terminate();
  return { session, sent, peak, result, endedByServer };
}

test("a page that floods keys and reads nothing ends its session, which stays small", async () => {
  const server = await startServer(freshCourse("flood"));
  try {
    const { session, sent, peak, endedByServer } = await flood(server, { reads: false });
    // A flood, not a trickle: 64 KiB of key messages at least, unless the server ended the
    // session before (on a busy machine the unread output can pass its bound first).
    assert.ok(endedByServer || sent > 20000, `only ${sent} key messages went out in ${floodMs} ms`);
    assert.ok(peak > 0 && peak < peakLimitKiB, `the session reached ${peak} KiB`);
    const ended = new RegExp(`session ${session} ended: (.*) \\(`);
    const words = await until("the end in the log", () => server.log().match(ended)?.[1]);
    assert.match(words, /sent more keys and clicks at once than a session takes|did not read what the server sent/);
  } finally {
    await server.stop();
  }
});

test("a page that floods keys while it reads is told why its session ended", async () => {
  const server = await startServer(freshCourse("flood-reading"));
  try {
    const { peak, result } = await flood(server, { reads: true });
    assert.ok(peak < peakLimitKiB, `the session reached ${peak} KiB`);
    assert.deepEqual(result, { code: 1008, reason: "the page sent more keys and clicks at once than the server takes" });
    await until("the end in the log", () =>
      (/ended: its page sent more keys and clicks at once than a session takes/.test(server.log()) ? true : undefined));
  } finally {
    await server.stop();
  }
});
