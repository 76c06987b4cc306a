// nginx for the tests that run the school's proxy (the school test, the page behind a proxy).
import { spawn } from "node:child_process";
import fs from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { until } from "../../screen/web/tests/browser/harness.mjs";

function freePort() {
  return new Promise((resolve) => {
    const probe = net.createServer().listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// nginx as the test's own process: its own prefix, temporary folders and error log, in the
// foreground, one process, on a free loopback port; `siteFor` makes its site from the
// `listen` line. `host` is the name and port a browser at `name` sends.
export async function startNginx(name, siteFor) {
  const prefix = fs.mkdtempSync(path.join(os.tmpdir(), "tq-school-nginx-"));
  const port = await freePort();
  const site = siteFor(`listen 127.0.0.1:${port};`);
  fs.writeFileSync(path.join(prefix, "site.conf"), site);
  const temp = (kind) => `${kind}_temp_path ${path.join(prefix, kind)};`;
  fs.writeFileSync(path.join(prefix, "nginx.conf"), [
    "daemon off;", "master_process off;", "worker_processes 1;", `pid ${path.join(prefix, "nginx.pid")};`,
    `error_log ${path.join(prefix, "error.log")} warn;`, "events { worker_connections 1024; }",
    "http {", "    access_log off;", ...["client_body", "proxy", "fastcgi", "uwsgi", "scgi"].map((t) => "    " + temp(t)),
    `    include ${path.join(prefix, "site.conf")};`, "}", ""].join("\n"));
  const child = spawn("nginx", ["-p", prefix, "-c", path.join(prefix, "nginx.conf"), "-e", path.join(prefix, "error.log")],
                      { stdio: ["ignore", "ignore", "pipe"] });
  let log = "";
  child.stderr.on("data", (d) => { log += d; });
  const exited = new Promise((resolve) => child.on("exit", (code) => resolve(code)));
  await until("nginx to listen", () => new Promise((resolve) => {
    const socket = net.connect(port, "127.0.0.1", () => { socket.destroy(); resolve(true); });
    socket.on("error", () => resolve(undefined));
  }), 10000).catch((error) => { throw new Error(`${error.message}: ${log}`); });
  return {
    port, prefix, host: `${name}:${port}`, url: `ws://127.0.0.1:${port}/session`,
    errors: () => fs.readFileSync(path.join(prefix, "error.log"), "utf8"),
    async stop() {
      child.kill("SIGQUIT");
      const timer = setTimeout(() => child.kill("SIGKILL"), 5000);
      await exited;
      clearTimeout(timer);
      fs.rmSync(prefix, { recursive: true, force: true });
    },
  };
}

