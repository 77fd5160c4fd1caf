// A figure, not a test: frames per second of the page in headless Chromium (software WebGL) at
// 540 x 960 with the machine at its peak (?scene=peak: seven level-3 dispensers, gates open, the
// plate held at 150 popped pieces). Waits until the plate is full, then counts the game's frames
// over SECONDS of wall time.   node tests/web/page_fps.mjs URL [SECONDS]
import {launchChromium, openPage, status, waitForFrames, waitForEngineFrames} from './chromium.mjs';

const url = process.argv[2];
const seconds = Number(process.argv[3] || 10);
const {browser, close} = await launchChromium(540, 960);
try {
  const page = await openPage(browser);
  await page.setViewport({width: 540, height: 960, deviceScaleFactor: 1});
  await page.goto(new URL('?scene=peak', url).href, {waitUntil: 'load'});
  // The benchmark's warm-up: about 600 engine frames until 150 pieces have popped.
  await waitForEngineFrames(page, 650, 300000);
  const a = await status(page);
  const t0 = Date.now();
  await page.evaluate((s) => new Promise((r) => setTimeout(r, s * 1000)), seconds);
  const b = await status(page);
  const fps = (b.frames - a.frames) / ((Date.now() - t0) / 1000);
  console.log(JSON.stringify({width: b.width, height: b.height, frames: b.frames - a.frames, seconds, fps: Number(fps.toFixed(1))}));
} finally {
  await close();
}
