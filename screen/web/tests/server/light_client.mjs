// A light client of the classroom server: one session's WebSocket without a browser (the
// `ws` package), its frames drawn into a pixel buffer exactly as the page draws them, keys
// sent as the page sends them. The server and school tests drive many sessions with it.
import zlib from "node:zlib";
import WebSocket from "ws";

const waitLimitMs = 30000; // how long any awaited screen may take before the test fails

// The page's key messages for the key names of the session scripts.
const browserKeys = {
  SPACE: [" ", "Space"], RET: ["Enter", "Enter"], ESC: ["Escape", "Escape"], TAB: ["Tab", "Tab"],
  UPA: ["ArrowUp", "ArrowUp"], DNA: ["ArrowDown", "ArrowDown"], LEA: ["ArrowLeft", "ArrowLeft"],
  RIA: ["ArrowRight", "ArrowRight"], PGU: ["PageUp", "PageUp"], PGD: ["PageDown", "PageDown"],
  HOM: ["Home", "Home"], END: ["End", "End"], BKS: ["Backspace", "Backspace"], DEL: ["Delete", "Delete"],
};
export function keyMessage(name) {
  const [key, code] = browserKeys[name] ?? [name, ""];
  return ["key", key, code, ""].join("\t");
}

// The cells (8 pixels wide, `cellHeight` high, 80 a row) where two RGBA images differ; with
// `mask`, only whether they differ outside its cells. Rows are compared whole first (most
// rows of a screen that is nearly there are already equal).
function compare(a, b, cellHeight, mask) {
  const cells = new Set();
  const row = a.width * 4;
  const pixelsA = Buffer.from(a.data.buffer, a.data.byteOffset, a.data.length);
  const pixelsB = Buffer.from(b.data.buffer, b.data.byteOffset, b.data.length);
  for (let y = 0; y < a.height; ++y) {
    const start = y * row;
    if (pixelsA.compare(pixelsB, start, start + row, start, start + row) === 0) continue;
    for (let x = 0, p = start; x < a.width; ++x, p += 4) {
      if (pixelsA[p] === pixelsB[p] && pixelsA[p + 1] === pixelsB[p + 1] && pixelsA[p + 2] === pixelsB[p + 2]) continue;
      const cell = Math.floor(y / cellHeight) * 80 + Math.floor(x / 8);
      if (mask && !mask.has(cell)) return false;
      cells.add(cell);
    }
  }
  return mask ? true : cells;
}
const differingCells = (a, b, cellHeight = 14) => compare(a, b, cellHeight);

// Opens a session; `headers` may set Origin and Host as a browser behind a proxy would;
// `deflate` offers permessage-deflate, as browsers do (session.deflating: the server took it).
// Resolves once the first frame is drawn; rejects with the HTTP status when refused.
export function openSession(url, headers = {}, { deflate = false } = {}) {
  const { Origin: origin, ...rest } = headers;
  const socket = new WebSocket(url, { origin: origin ?? new URL(url).origin.replace(/^ws/, "http"), headers: rest,
                                      handshakeTimeout: 10000, perMessageDeflate: deflate });
  const session = {
    socket, frames: 0, texts: [], cells: [], lastFrameAt: 0, lastMessageAt: 0, toneOn: false, image: null, palette: [],
    cellHeight: 14,
    closed: new Promise((resolve) => socket.on("close", (code, reason) => resolve({ code, reason: String(reason) }))),
    waiters: new Set(),
    get deflating() { return socket.extensions.startsWith("permessage-deflate"); },
    send(message) { if (socket.readyState === WebSocket.OPEN) socket.send(message); },
    press(...names) { for (const name of names) session.send(keyMessage(name)); },
    type(text) { for (const c of text) session.send(keyMessage(c)); },
    // Resolves at the next frame after now.
    nextFrame(limitMs = waitLimitMs) {
      const count = session.frames;
      return session.until("a frame", () => (session.frames > count ? true : undefined), limitMs);
    },
    // Waits until the screen shows `png` outside the cells of `mask`.
    async untilScreen(png, mask, what) {
      try {
        await session.until(`the screen "${what}"`, () => (session.image && session.image.width === png.width &&
          compare(session.image, png, session.cellHeight, mask) ? true : undefined));
      } catch (error) {
        const cells = session.image ? [...differingCells(session.image, png, session.cellHeight)] : [];
        throw new Error(`${error.message}: ${cells.filter((c) => !mask.has(c)).length} cells differ`);
      }
    },
    // Waits until no tone sounds and nothing came for `ms`: a program that plays a tone or
    // pauses looks at the keyboard meanwhile and takes a key typed then as its own.
    async quiet(ms = 60) {
      for (;;) {
        if (session.toneOn) await session.until("the tone to end", () => (session.toneOn ? undefined : true));
        const left = session.lastMessageAt + ms - performance.now();
        if (left <= 0 && !session.toneOn) return;
        await new Promise((resolve) => setTimeout(resolve, Math.max(left, 1)));
      }
    },
    // Polls `probe` at every frame and message until it gives a value; fails past the limit.
    until(what, probe, limitMs = waitLimitMs) {
      const first = probe();
      if (first !== undefined) return Promise.resolve(first);
      return new Promise((resolve, reject) => {
        const waiter = () => {
          const value = probe();
          if (value === undefined) return;
          session.waiters.delete(waiter);
          clearTimeout(timer);
          resolve(value);
        };
        const timer = setTimeout(() => { session.waiters.delete(waiter); reject(new Error(`gave up waiting for ${what}`)); },
                                 limitMs);
        session.waiters.add(waiter);
      });
    },
    close() { socket.close(); return session.closed; },
  };
  const wake = () => { for (const waiter of [...session.waiters]) waiter(); };
  socket.on("message", (data, binary) => {
    session.lastMessageAt = performance.now();
    if (!binary) {
      const message = JSON.parse(String(data));
      if (message.palette) session.palette = message.palette;
      if ("tone" in message) session.toneOn = message.tone > 0;
      if (message.beep) session.lastMessageAt += 150; // the page's beep lasts 150 ms
      session.texts.push(message);
    } else {
      draw(session, data[0] === 0x78 ? zlib.inflateSync(data) : data);
    }
    wake();
  });
  socket.on("close", wake);
  return new Promise((resolve, reject) => {
    socket.on("unexpected-response", (request, response) => {
      const error = new Error(`refused with ${response.statusCode}`);
      error.status = response.statusCode;
      let body = "";
      response.on("data", (d) => { body += d; });
      response.on("end", () => { error.body = body; request.destroy(); reject(error); });
    });
    socket.on("error", reject);
    session.nextFrame().then(() => resolve(session), reject);
  });
}

// A frame: "TQ", u16 width, height, u8 caret row, column, cell height, 1 to forget the cells
// kept, u16 rectangle count, then per rectangle u16 x, y, w, h and its cells, each a u16: a
// kept cell's number, or 0xFFFF and the new cell's colour indices (see frame_encoder.h).
function draw(session, bytes) {
  if (bytes[0] !== 0x54 || bytes[1] !== 0x51) return;
  const width = bytes.readUInt16LE(2), height = bytes.readUInt16LE(4);
  const cellHeight = session.cellHeight = bytes[8];
  if (bytes[9]) session.cells = [];
  if (!session.image || session.image.width !== width || session.image.height !== height)
    session.image = { width, height, data: new Uint8Array(width * height * 4) };
  const { data } = session.image;
  let count = bytes.readUInt16LE(10), at = 12;
  while (count-- > 0) {
    const x = bytes.readUInt16LE(at), y = bytes.readUInt16LE(at + 2);
    const w = bytes.readUInt16LE(at + 4), h = bytes.readUInt16LE(at + 6);
    at += 8;
    for (let top = y; top < y + h; top += cellHeight)
      for (let left = x; left < x + w; left += 8) {
        const rows = Math.min(cellHeight, y + h - top), columns = Math.min(8, x + w - left);
        const number = bytes.readUInt16LE(at);
        at += 2;
        let cell = session.cells[number];
        if (number === 0xFFFF) {
          cell = Uint8Array.from(bytes.subarray(at, at + rows * columns));
          at += cell.length;
          if (session.cells.length < 4096) session.cells.push(cell);
        }
        for (let row = 0, i = 0; row < rows; ++row)
          for (let column = 0, out = ((top + row) * width + left) * 4; column < columns; ++column, out += 4) {
            const colour = session.palette[cell[i++] & 15];
            data[out] = colour[0];
            data[out + 1] = colour[1];
            data[out + 2] = colour[2];
            data[out + 3] = 255;
          }
      }
  }
  session.frames += 1;
  session.lastFrameAt = performance.now();
}
