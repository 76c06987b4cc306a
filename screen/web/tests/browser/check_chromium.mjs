// Exits 77 (the browser tests are skipped) when Chromium cannot start on this machine, and
// 1 when it cannot under CI, where it is installed and must run.
import { launchBrowser } from "./harness.mjs";

try {
  const browser = await launchBrowser();
  await browser.close();
} catch (error) {
  console.log(`Chromium does not start here: ${error.message.split("\n")[0]}`);
  process.exit(process.env.CI ? 1 : 77);
}
