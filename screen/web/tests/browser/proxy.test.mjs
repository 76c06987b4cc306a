// The page behind nginx with the school's site: it opens a session; and behind a proxy that
// drops the port from Host (nginx's $host, as an older setup had it) the session's Origin is
// refused, which the page says in those words instead of calling the server full or stopped.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { startNginx } from "../../../../tests/school/nginx.mjs";
import { nginxSite } from "../../../../tests/school/nginx_site.mjs";
import { freshCourse, launchBrowser, openPage, startServer, until } from "./harness.mjs";

let browser, server;
before(async () => {
  browser = await launchBrowser();
  server = await startServer(freshCourse("proxy"));
});
after(async () => {
  await browser?.close();
  await server?.stop();
});

const notice = (page) => page.evaluate(() => {
  const n = document.getElementById("notice");
  return n.hidden ? undefined : document.getElementById("notice-text").textContent;
});

for (const [name, host, expected] of [["$http_host", "$http_host", "a session"],
                                      ["$host, which drops the port", "$host", "the refused origin"]]) {
  test(`behind a proxy that passes Host as ${name}: ${expected}`, async () => {
    const nginx = await startNginx("127.0.0.1", (listen) =>
      nginxSite({ servers: [new URL(server.url).host], listen: [listen] }).replace("$http_host", host));
    try {
      const page = await openPage(browser, `http://127.0.0.1:${nginx.port}/`);
      if (host === "$http_host") {
        await until("a frame", () => page.evaluate(() => (window.tq.frames > 0 ? true : undefined)));
      } else {
        const text = await until("the notice", () => notice(page));
        assert.match(text, new RegExp(`refused this page's origin \\(http://127\\.0\\.0\\.1:${nginx.port}\\)`));
        assert.doesNotMatch(text, /taken|not running/);
      }
      await page.close();
    } finally {
      await nginx.stop();
    }
  });
}
