// The courseware page: one session of the classroom server over a WebSocket. The server
// sends the changed cells of the screen as deflated rectangles of EGA colour indices, and
// tones; the page sends the browser's keys and clicks as they come, and the server maps
// them to the keys and cells of the programs.
"use strict";

(() => {
  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d", { alpha: false });
  const cursor = document.getElementById("cursor");
  const notice = document.getElementById("notice");
  const noticeText = document.getElementById("notice-text");

  let palette = [];
  let image = null;        // the screen's pixels, as drawn
  let cellHeight = 14;
  let caret = { row: 0, column: 0 };
  let scale = 1;           // canvas pixels to CSS pixels
  let socket = null;
  let pending = Promise.resolve(); // frames are drawn in the order they came
  let started = false;     // the first frame came
  let ending = "";         // why the server is closing, when it said
  let lastCell = "";
  // What came, for the tests and the measurements: frames drawn, bytes received, tones.
  const state = window.tq = { frames: 0, received: 0, lastFrameAt: 0, tones: [], ended: null };

  // Sound: Web Audio may start only after a key or a click of the user.
  let audio = null, oscillator = null, gain = null;
  function startAudio() {
    if (audio) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    audio = new Context();
    gain = audio.createGain();
    gain.gain.value = 0.05;
    gain.connect(audio.destination);
  }
  function tone(hz) {
    state.tones.push(hz);
    if (!audio) return;
    if (hz <= 0) {
      if (oscillator) oscillator.stop();
      oscillator = null;
      return;
    }
    if (!oscillator) {
      oscillator = audio.createOscillator();
      oscillator.type = "square";
      oscillator.connect(gain);
      oscillator.start();
    }
    oscillator.frequency.setValueAtTime(hz, audio.currentTime);
  }
  function beep() {
    tone(880);
    setTimeout(() => tone(0), 150);
  }

  function fit() {
    // The largest whole number of device pixels per screen pixel that fits the window.
    const ratio = window.devicePixelRatio || 1;
    const across = Math.floor((window.innerWidth * ratio) / canvas.width);
    const down = Math.floor((window.innerHeight * ratio) / canvas.height);
    const devicePixels = Math.max(1, Math.min(across, down));
    scale = devicePixels / ratio;
    canvas.style.width = canvas.width * scale + "px";
    canvas.style.height = canvas.height * scale + "px";
    placeCursor();
  }

  function placeCursor() {
    cursor.hidden = caret.row === 0;
    if (cursor.hidden) return;
    // The underline cursor of the PC: the lowest two rows of pixels of the cell.
    const rows = cellHeight >= 14 ? 2 : 1;
    cursor.style.left = (caret.column - 1) * 8 * scale + "px";
    cursor.style.top = ((caret.row - 1) * cellHeight + cellHeight - rows - 1) * scale + "px";
    cursor.style.width = 8 * scale + "px";
    cursor.style.height = rows * scale + "px";
  }

  async function inflate(data) {
    const stream = new Blob([data]).stream().pipeThrough(new DecompressionStream("deflate"));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  async function drawFrame(data) {
    const bytes = await inflate(data);
    const view = new DataView(bytes.buffer);
    if (bytes[0] !== 0x54 || bytes[1] !== 0x51) return; // "TQ"
    const width = view.getUint16(2, true), height = view.getUint16(4, true);
    caret = { row: bytes[6], column: bytes[7] };
    cellHeight = bytes[8];
    let count = view.getUint16(9, true);
    if (!image || canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      image = context.createImageData(width, height);
      fit();
    }
    const pixels = image.data;
    let at = 11;
    while (count-- > 0) {
      const x = view.getUint16(at, true), y = view.getUint16(at + 2, true);
      const w = view.getUint16(at + 4, true), h = view.getUint16(at + 6, true);
      at += 8;
      for (let row = y; row < y + h; ++row) {
        let out = (row * width + x) * 4;
        for (let column = 0; column < w; ++column, out += 4) {
          const colour = palette[bytes[at++] & 15];
          pixels[out] = colour[0];
          pixels[out + 1] = colour[1];
          pixels[out + 2] = colour[2];
          pixels[out + 3] = 255;
        }
      }
      context.putImageData(image, 0, 0, x, y, w, h);
    }
    placeCursor();
    started = true;
    state.frames += 1;
    state.lastFrameAt = performance.now();
  }

  function onText(message) {
    if (message.palette) palette = message.palette;
    if ("tone" in message) tone(message.tone);
    if (message.beep) beep();
    if (message.idle) ending = "The session ended after a long time without a key or a click.";
    if ("ended" in message) {
      state.ended = message.ended;
      if (!ending) ending = "The session has ended.";
    }
  }

  function showNotice(text) {
    tone(0);
    cursor.hidden = true;
    noticeText.textContent = text;
    notice.hidden = false;
    document.getElementById("again").focus();
  }

  function connect() {
    const url = new URL("session", window.location.href);
    url.protocol = url.protocol === "https:" ? "wss:" : "ws:";
    url.search = window.location.search;
    socket = new WebSocket(url);
    socket.binaryType = "arraybuffer";
    socket.onmessage = (event) => {
      state.received += typeof event.data === "string" ? event.data.length : event.data.byteLength;
      if (typeof event.data === "string") {
        const message = JSON.parse(event.data);
        pending = pending.then(() => onText(message));
      } else {
        pending = pending.then(() => drawFrame(event.data));
      }
    };
    socket.onclose = (event) => {
      pending.then(async () => {
        state.closed = true;
        if (!ending && event.reason) ending = `The session has ended: ${event.reason}.`;
        if (ending) showNotice(ending);
        else if (!started) showNotice(await whyNoSession());
        else showNotice("The connection to the classroom server was lost.");
      });
    };
  }

  // A refused WebSocket shows the page no status: the page's own address, asked again, tells
  // a full server, a stopped one and a refused origin apart.
  async function whyNoSession() {
    const none = "No session could be started: ";
    let status;
    try {
      status = (await fetch(window.location.href, { method: "HEAD", cache: "no-store" })).status;
    } catch {
      return none + "the classroom server is not running or cannot be reached.";
    }
    if (status === 503) return none + "every place on the classroom server is taken. Try again in a while.";
    if (status === 403) return none + `the classroom server does not answer to the name ${window.location.hostname}.`;
    return none + `the classroom server refused this page's origin (${window.location.origin}). ` +
      "A proxy in front of it must pass the Host header on with its port.";
  }

  function send(fields) {
    if (socket && socket.readyState === WebSocket.OPEN) socket.send(fields.join("\t"));
  }

  // Keys the browser keeps for itself, and keys that are only modifiers, are not sent.
  const keptByBrowser = new Set(["F11", "F12"]);
  const modifiersOnly = new Set(["Shift", "Control", "Alt", "AltGraph", "Meta", "CapsLock", "NumLock",
                                 "ScrollLock", "Dead", "Unidentified", "Process", "OS"]);
  window.addEventListener("keydown", (event) => {
    if (!notice.hidden || event.isComposing || event.metaKey) return;
    if (keptByBrowser.has(event.key) || modifiersOnly.has(event.key)) return;
    startAudio();
    event.preventDefault();
    const modifiers = (event.altKey ? "a" : "") + (event.ctrlKey ? "c" : "") + (event.shiftKey ? "s" : "");
    send(["key", event.key, event.code, modifiers]);
  });

  function screenPixel(event) {
    const box = canvas.getBoundingClientRect();
    const x = Math.floor(((event.clientX - box.left) / box.width) * canvas.width);
    const y = Math.floor(((event.clientY - box.top) / box.height) * canvas.height);
    return [Math.min(Math.max(x, 0), canvas.width - 1), Math.min(Math.max(y, 0), canvas.height - 1)];
  }
  canvas.addEventListener("mousedown", (event) => {
    if (event.button !== 0) return;
    startAudio();
    event.preventDefault();
    canvas.focus();
    const [x, y] = screenPixel(event);
    send(["down", x, y, event.detail || 1]);
  });
  canvas.addEventListener("mousemove", (event) => {
    const [x, y] = screenPixel(event);
    const cell = Math.floor(x / 8) + "," + Math.floor(y / cellHeight);
    if (cell === lastCell) return; // the programs see the pointer by cells
    lastCell = cell;
    send(["move", x, y]);
  });
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());

  document.getElementById("again").addEventListener("click", () => window.location.reload());
  window.addEventListener("resize", fit);
  fit();
  canvas.focus();
  connect();
})();
