// The floor of the browser rows: a WebSocket echo server on 127.0.0.1 whose page sends each
// key as the courseware page does and paints the one cell that comes back (echo_page.html).
//   import { startEcho } from "./echo_server.mjs"; const echo = await startEcho(); ... echo.url
import fs from "node:fs";
import http from "node:http";
import { WebSocketServer } from "ws";

const page = fs.readFileSync(new URL("echo_page.html", import.meta.url));

export async function startEcho() {
  const server = http.createServer((request, response) => {
    response.writeHead(request.url === "/" ? 200 : 404, { "Content-Type": "text/html; charset=utf-8" });
    response.end(request.url === "/" ? page : "");
  });
  const sockets = new WebSocketServer({ server, path: "/echo" });
  let cell = 0;
  sockets.on("connection", (socket) => {
    socket.on("message", () => {
      // the next cell along the top row, in the next colour
      const message = Buffer.alloc(4 + 8 * 14, cell % 16);
      message.writeUInt16LE((cell % 80) * 8, 0);
      message.writeUInt16LE(0, 2);
      ++cell;
      socket.send(message, { binary: true });
    });
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    stop: () => new Promise((resolve) => { sockets.close(); server.close(resolve); }),
  };
}
