// The nginx configuration of a school (docs/deploy.md) from its one template,
// docs/nginx-school.conf.in: with the page's example values for the page, with loopback
// addresses for the school test. `node tests/school/nginx_site.mjs` prints the page's block.
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const source = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const deployPage = path.join(source, "docs", "deploy.md");

// Every server is tried on each new connection: a full one answers 503 at once, and nginx's
// default (max_fails=1) would take it for dead for 10 s and send the next students nginx's
// own error page instead of the full page.
export function nginxSite({ servers, listen }) {
  const template = fs.readFileSync(path.join(source, "docs", "nginx-school.conf.in"), "utf8");
  return template
    .replace("@SERVERS@", servers.map((s) => `    server ${s} max_fails=0;`).join("\n"))
    .replace("@LISTEN@", listen.map((l) => `    ${l}`).join("\n"));
}

export const pageExample = {
  servers: ["10.1.0.11:8080", "10.1.0.12:8080", "10.1.0.13:8080"],
  listen: ["listen 443 ssl;", "server_name tq.school.example;", "ssl_certificate     /etc/ssl/tq.school.example.pem;",
           "ssl_certificate_key /etc/ssl/tq.school.example.key;"],
};

// The nginx block of docs/deploy.md that follows the line "<!-- nginx-school -->".
export function pageBlock() {
  const text = fs.readFileSync(deployPage, "utf8");
  const match = text.match(/<!-- nginx-school -->\n```nginx\n([\s\S]*?)```\n/);
  return match ? match[1] : undefined;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) process.stdout.write(nginxSite(pageExample));
