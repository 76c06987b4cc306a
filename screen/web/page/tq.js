// The courseware page: one session of the classroom server over a WebSocket. The server
// sends the changed cells of the screen as rectangles of EGA colour indices (deflated by the
// socket, or on a socket without permessage-deflate each message on its own), the
// screen's text for screen readers, and tones; the page sends the browser's keys, clicks and
// taps as they come, and the server maps them to the keys and cells of the programs. On a
// touch device a hidden input takes what the soft keyboard types and a key bar gives the
// keys a tablet lacks; both send exactly the keys a keyboard would.
"use strict";

(() => {
  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d", { alpha: false });
  const cursor = document.getElementById("cursor");
  const notice = document.getElementById("notice");
  const noticeText = document.getElementById("notice-text");
  const display = document.getElementById("display");
  const keys = document.getElementById("keys");
  const keyboardButton = document.getElementById("keyboard");
  const typing = document.getElementById("typing");
  const textView = document.getElementById("text-view");
  const said = document.getElementById("said");

  let image = null;        // the screen's pixels, as drawn
  let cellHeight = 14;
  let caret = { row: 0, column: 0 };
  let scale = 1;           // canvas pixels to CSS pixels
  let socket = null;
  let pending = Promise.resolve(); // frames are drawn in the order they came
  let started = false;     // the first frame came
  let ending = "";         // why the server is closing, when it said
  let lastCell = "";
  let inputs = [];         // the input fields of the screen: [row, column, width, masked]
  // What came, for the tests and the measurements: frames drawn, the last one's time, tones.
  const state = window.tq = { frames: 0, lastFrameAt: 0, tones: [], ended: null };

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

  // The key bar: shown on touch devices, and on others with ?keys=on (?keys=off hides it).
  const keySize = 48, keyGap = 4, barGap = 8; // as tq.css lays them out
  const keysAsked = new URLSearchParams(window.location.search).get("keys");
  function showKeys(shown) {
    if (keysAsked === "off" || keys.hidden === !shown) return;
    keys.hidden = !shown;
    fit();
  }

  // Device pixels per screen pixel in an area: a whole number of them when at least 2 fit,
  // otherwise the largest factor that fits, fractional.
  function factorFor(width, height, ratio) {
    const fits = Math.min((width * ratio) / canvas.width, (height * ratio) / canvas.height);
    return fits >= 2 ? Math.floor(fits) : fits;
  }

  // Where the key bar may go: under the screen or beside it, its keys in rows or columns.
  function keyLayouts(width, height) {
    const count = keys.querySelectorAll("button").length;
    const across = Math.max(1, Math.floor((width + keyGap) / (keySize + keyGap)));
    const rowsUnder = Math.ceil(count / across);
    const down = Math.max(1, Math.floor((height + keyGap) / (keySize + keyGap)));
    const columnsBeside = Math.ceil(count / down);
    const extent = (n) => n * keySize + (n - 1) * keyGap + barGap;
    return [
      { beside: false, columns: Math.ceil(count / rowsUnder), width, height: height - extent(rowsUnder) },
      { beside: true, columns: columnsBeside, width: width - extent(columnsBeside), height },
    ];
  }

  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const options = keys.hidden ? [{ beside: false, columns: 0, width: window.innerWidth, height: window.innerHeight }]
                                : keyLayouts(window.innerWidth, window.innerHeight);
    let best = options[0], bestFactor = 0;
    for (const option of options) {
      const factor = factorFor(option.width, option.height, ratio);
      if (factor > bestFactor) { best = option; bestFactor = factor; }
    }
    display.classList.toggle("beside", best.beside);
    if (best.columns) keys.style.gridTemplateColumns = `repeat(${best.columns}, ${keySize}px)`;
    // A size of whole device pixels, so that the canvas lands on the device's pixel grid.
    const across = Math.max(1, Math.floor(canvas.width * bestFactor));
    const down = Math.max(1, Math.floor(canvas.height * bestFactor));
    scale = across / canvas.width / ratio;
    canvas.style.width = across / ratio + "px";
    canvas.style.height = down / ratio + "px";
    state.scale = scale;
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

  // A frame starts with "TQ"; one deflated on its own starts with a zlib header (0x78).
  function drawFrame(data) {
    const bytes = new Uint8Array(data);
    return bytes[0] === 0x78 ? inflate(data).then(draw) : draw(bytes);
  }

  // The cells sent so far, as RGBA pixels, by number (the server's frame_encoder keeps the
  // same list: at most cellLimit, all forgotten when a frame says so).
  const cellLimit = 4096, newCell = 0xFFFF;
  let cells = [];
  let palette32 = [];      // the palette as RGBA words in the canvas's byte order
  let pixels32 = null;     // the image's pixels, a word each

  function draw(bytes) {
    if (bytes[0] !== 0x54 || bytes[1] !== 0x51) return; // "TQ"
    const view = new DataView(bytes.buffer, bytes.byteOffset);
    const width = view.getUint16(2, true), height = view.getUint16(4, true);
    caret = { row: bytes[6], column: bytes[7] };
    cellHeight = bytes[8];
    if (bytes[9]) cells = [];
    let count = view.getUint16(10, true);
    if (!image || canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      image = context.createImageData(width, height);
      pixels32 = new Uint32Array(image.data.buffer);
      fit();
    }
    let at = 12;
    // The rectangles of a row of cells go on the canvas together.
    let band = null;
    const put = () => {
      if (band) context.putImageData(image, 0, 0, band.left, band.top, band.right - band.left, band.bottom - band.top);
    };
    while (count-- > 0) {
      const x = view.getUint16(at, true), y = view.getUint16(at + 2, true);
      const w = view.getUint16(at + 4, true), h = view.getUint16(at + 6, true);
      at += 8;
      for (let cellTop = y; cellTop < y + h; cellTop += cellHeight) {
        const cellRows = Math.min(cellHeight, y + h - cellTop);
        for (let cellLeft = x; cellLeft < x + w; cellLeft += 8) {
          const cellColumns = Math.min(8, x + w - cellLeft);
          const number = view.getUint16(at, true);
          at += 2;
          let cell = cells[number];
          if (number === newCell) {
            cell = new Uint32Array(cellColumns * cellRows);
            for (let i = 0; i < cell.length; ++i) cell[i] = palette32[bytes[at++] & 15];
            if (cells.length < cellLimit) cells.push(cell);
          }
          for (let row = 0, i = 0; row < cellRows; ++row)
            for (let column = 0, out = (cellTop + row) * width + cellLeft; column < cellColumns; ++column)
              pixels32[out++] = cell[i++];
        }
      }
      if (band && band.top === y) {
        band.right = x + w;
        band.bottom = Math.max(band.bottom, y + h);
      } else {
        put();
        band = { left: x, top: y, right: x + w, bottom: y + h };
      }
    }
    put();
    placeCursor();
    started = true;
    state.frames += 1;
    state.lastFrameAt = performance.now();
  }

  // The text view: the screen's 25 rows for the accessibility tree, and what a polite live
  // region says changed. The server builds both from its screen model.
  const textRows = Array.from({ length: 25 }, () => textView.appendChild(document.createElement("div")));
  function onView(view) {
    if (view.rows) for (const [row, text] of view.rows) textRows[row].textContent = text;
    if (view.inputs) inputs = state.inputs = view.inputs;
    if (view.say) {
      said.replaceChildren(...view.say.map((text) => {
        const line = document.createElement("div");
        line.textContent = text;
        return line;
      }));
    }
    matchTypingToCaret();
  }

  function onText(message) {
    if (message.view) onView(message.view);
    if (message.palette)
      palette32 = message.palette.map(([r, g, b]) => new Uint32Array(new Uint8Array([r, g, b, 255]).buffer)[0]);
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

  function sendKey(key, modifiers = "") {
    send(["key", key, key.length === 1 ? "" : key, modifiers]);
  }

  // Keys the browser keeps for itself, and keys that are only modifiers, are not sent; a soft
  // keyboard's keys that come as "Unidentified" or "Process" arrive as input (below).
  const keptByBrowser = new Set(["F11", "F12"]);
  const modifiersOnly = new Set(["Shift", "Control", "Alt", "AltGraph", "Meta", "CapsLock", "NumLock",
                                 "ScrollLock", "Dead", "Unidentified", "Process", "OS"]);
  window.addEventListener("keydown", (event) => {
    if (!notice.hidden || event.isComposing || event.metaKey) return;
    if (keptByBrowser.has(event.key) || modifiersOnly.has(event.key)) return;
    startAudio();
    event.preventDefault();
    forgetTyped();
    const modifiers = (event.altKey ? "a" : "") + (event.ctrlKey ? "c" : "") + (event.shiftKey ? "s" : "");
    send(["key", event.key, event.code, modifiers]);
  });

  // The soft keyboard types into the hidden input, composed and predicted text included. What
  // the input holds has gone to the program as keys: each change of it goes as Backspaces
  // back to where it differs, then the new characters, so that a prediction that replaces a
  // word replaces it in the field too. Any other key or tap starts it afresh.
  let typed = [];
  function forgetTyped() {
    typed = [];
    if (typing.value) typing.value = "";
  }
  function sendTyped() {
    if (!notice.hidden) return;
    const now = Array.from(typing.value);
    let same = 0;
    while (same < typed.length && same < now.length && typed[same] === now[same]) ++same;
    for (let i = same; i < typed.length; ++i) sendKey("Backspace");
    for (const character of now.slice(same)) sendKey(character);
    typed = now;
  }
  typing.addEventListener("beforeinput", (event) => {
    if (!notice.hidden) {
      event.preventDefault();
      return;
    }
    startAudio();
    if (event.inputType === "insertLineBreak" || event.inputType === "insertParagraph") {
      event.preventDefault();
      forgetTyped();
      sendKey("Enter");
    } else if (event.inputType.startsWith("delete") && typing.value === "") {
      event.preventDefault(); // nothing typed here to take back: the key itself
      sendKey(event.inputType.endsWith("Forward") ? "Delete" : "Backspace");
    }
  });
  typing.addEventListener("input", sendTyped);
  typing.addEventListener("compositionend", sendTyped);
  typing.addEventListener("blur", () => {
    forgetTyped();
    keyboardButton.setAttribute("aria-pressed", "false");
  });
  typing.addEventListener("focus", () => keyboardButton.setAttribute("aria-pressed", "true"));

  // The soft keyboard comes up for the hidden input. In a password field it is a password
  // input, so that the keyboard neither predicts nor learns what is typed.
  function inputAt(row, column) {
    return inputs.find(([r, c, w]) => row === r && column >= c && column < c + w);
  }
  function matchTypingToCaret() {
    // the caret stands on the field, or just after a full one
    const field = inputAt(caret.row, caret.column) || inputAt(caret.row, caret.column - 1);
    const type = field && field[3] ? "password" : "text";
    if (typing.type === type) return;
    forgetTyped();
    typing.type = type;
  }
  function raiseKeyboard() {
    matchTypingToCaret();
    if (document.activeElement !== typing) typing.focus({ preventScroll: true });
  }
  function lowerKeyboard() {
    if (document.activeElement === typing) canvas.focus({ preventScroll: true });
  }

  // The key bar: each key sends what the keyboard's key sends. Pressing one leaves the focus
  // (and with it the soft keyboard) where it was.
  for (const button of keys.querySelectorAll("button")) {
    button.addEventListener("pointerdown", (event) => event.preventDefault());
    button.addEventListener("mousedown", (event) => event.preventDefault());
  }
  for (const button of keys.querySelectorAll("button[data-key]")) {
    button.addEventListener("click", () => {
      if (!notice.hidden) return;
      startAudio();
      forgetTyped();
      sendKey(button.dataset.key, button.dataset.modifiers || "");
    });
  }
  keyboardButton.addEventListener("click", () => {
    if (document.activeElement === typing) lowerKeyboard();
    else raiseKeyboard();
  });

  function screenPixel(event) {
    const box = canvas.getBoundingClientRect();
    const x = Math.floor(((event.clientX - box.left) / box.width) * canvas.width);
    const y = Math.floor(((event.clientY - box.top) / box.height) * canvas.height);
    return [Math.min(Math.max(x, 0), canvas.width - 1), Math.min(Math.max(y, 0), canvas.height - 1)];
  }
  // Mouse events that a touch made are left to the pointer events below.
  canvas.addEventListener("mousedown", (event) => {
    if (event.button !== 0 || event.sourceCapabilities?.firesTouchEvents) return;
    startAudio();
    event.preventDefault();
    canvas.focus();
    const [x, y] = screenPixel(event);
    send(["down", x, y, event.detail || 1]);
  });
  canvas.addEventListener("mousemove", (event) => {
    if (event.sourceCapabilities?.firesTouchEvents) return;
    const [x, y] = screenPixel(event);
    const cell = Math.floor(x / 8) + "," + Math.floor(y / cellHeight);
    if (cell === lastCell) return; // the programs see the pointer by cells
    lastCell = cell;
    send(["move", x, y]);
  });
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());

  // A tap is a click where the finger lifts (a second tap on the same cell soon after is a
  // double click); a tap on an input field raises the soft keyboard, a tap elsewhere lowers it.
  let lastTap = { at: -Infinity, cell: "" };
  canvas.addEventListener("pointerdown", (event) => {
    if (event.pointerType === "mouse") return;
    event.preventDefault(); // no mouse events after it, no text selection
    showKeys(true);
  });
  canvas.addEventListener("pointerup", (event) => {
    if (event.pointerType === "mouse" || !notice.hidden) return;
    event.preventDefault();
    startAudio();
    forgetTyped();
    const [x, y] = screenPixel(event);
    const row = Math.floor(y / cellHeight) + 1, column = Math.floor(x / 8) + 1;
    const cell = row + "," + column;
    const count = cell === lastTap.cell && event.timeStamp - lastTap.at < 500 ? 2 : 1;
    lastTap = { at: event.timeStamp, cell: count === 2 ? "" : cell };
    send(["down", x, y, count]);
    if (inputAt(row, column)) raiseKeyboard();
    else lowerKeyboard();
  });

  document.getElementById("again").addEventListener("click", () => window.location.reload());
  window.addEventListener("resize", fit);
  window.addEventListener("orientationchange", fit);
  const touch = navigator.maxTouchPoints > 0 || window.matchMedia("(any-pointer: coarse)").matches;
  keys.hidden = !(keysAsked === "on" || (touch && keysAsked !== "off"));
  fit();
  canvas.focus();
  connect();
})();
