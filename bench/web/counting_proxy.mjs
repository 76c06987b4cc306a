// A TCP relay in front of a server that counts the bytes the server sends on WebSocket
// connections (from the handshake's reply on), as they go over the wire: a page sees its
// messages only after the socket inflated them.
import net from "node:net";

export async function countingProxy(url) {
  const target = new URL(url);
  let received = 0;
  const relay = net.createServer((client) => {
    client.setNoDelay(true);
    const upstream = net.connect(Number(target.port), target.hostname);
    upstream.setNoDelay(true);
    let websocket;
    upstream.on("data", (data) => {
      websocket ??= data.subarray(0, 12).toString("latin1") === "HTTP/1.1 101";
      if (websocket) received += data.length;
    });
    client.pipe(upstream);
    upstream.pipe(client);
    const end = () => { client.destroy(); upstream.destroy(); };
    client.on("error", end);
    upstream.on("error", end);
    client.on("close", end);
    upstream.on("close", end);
  });
  await new Promise((resolve) => relay.listen(0, target.hostname, resolve));
  return {
    url: `http://${target.hostname}:${relay.address().port}${target.pathname}`,
    received: () => received,
    stop: () => new Promise((resolve) => relay.close(resolve)),
  };
}
