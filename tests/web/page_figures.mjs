// Figures, not a test: the page on a phone's screen in headless Chromium (software WebGL) at
// 390 x 844 x3 and 360 x 640 x2, each from a fresh profile (a first launch, nothing cached):
//   - navigation to the first frame and to the game scene, plain and under Chromium's "Slow 4G";
//   - frames per second in the game and at ?scene=peak (after the plate is full), over SECONDS;
//   - the bytes the page's files took over the wire (as served, compressed);
//   - the install check and an offline start.
//   node tests/web/page_figures.mjs URL [SECONDS]
// One JSON line per figure.
import {PredefinedNetworkConditions} from 'puppeteer-core';
import {launchChromium, openPage, status, waitForFrames, waitForEngineFrames} from './chromium.mjs';

const url = new URL(process.argv[2]);
url.searchParams.append('set', 'OVConsentSettings.geolocationUrl=' + new URL('/dev/geolocation', url).href);
const seconds = Number(process.argv[3] || 10);
const sizes = [{width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true},
               {width: 360, height: 640, deviceScaleFactor: 2, hasTouch: true, isMobile: true}];
const name = (v) => `${v.width}x${v.height}x${v.deviceScaleFactor}`;
const report = (o) => console.log(JSON.stringify(o));

const {browser, close} = await launchChromium(390, 844);
try {
  for (const viewport of sizes) {
    for (const network of ['plain', 'Slow 4G']) {
      const context = await browser.createBrowserContext();
      const page = await openPage(context);
      await page.setViewport(viewport);
      if (network !== 'plain') await page.emulateNetworkConditions(PredefinedNetworkConditions[network]);
      let wire = 0;
      const cdp = await page.createCDPSession();
      await cdp.send('Network.enable');
      cdp.on('Network.loadingFinished', (e) => { wire += e.encodedDataLength; });
      const t0 = Date.now();
      await page.goto(url.href, {waitUntil: 'load'});
      await waitForFrames(page, 1, 300000);
      const firstFrame = Date.now() - t0;
      await page.waitForFunction(() => pwTest.probe('Income Label').found, {timeout: 300000, polling: 50});
      const gameScene = Date.now() - t0;
      report({size: name(viewport), network, firstFrameMs: firstFrame, gameSceneMs: gameScene, wireBytes: wire});
      await context.close();
    }
    for (const scene of ['game', 'peak']) {
      const context = await browser.createBrowserContext();
      const page = await openPage(context);
      await page.setViewport(viewport);
      const u = new URL(url.href);
      if (scene === 'peak') u.searchParams.set('scene', 'peak');
      await page.goto(u.href, {waitUntil: 'load'});
      // The peak's warm-up: about 600 frames until 150 pieces have popped.
      if (scene === 'peak') await waitForEngineFrames(page, 650, 600000);
      else await page.waitForFunction(() => pwTest.probe('Income Label').found, {timeout: 120000, polling: 100});
      const a = await status(page);
      const t0 = Date.now();
      await new Promise((r) => setTimeout(r, seconds * 1000));
      const b = await status(page);
      const wall = (Date.now() - t0) / 1000;
      report({size: name(viewport), scene, fps: Number(((b.frames - a.frames) / wall).toFixed(1)),
              gameSecondsPerSecond: Number(((b.gameSeconds - a.gameSeconds) / wall).toFixed(3)),
              canvas: `${b.width}x${b.height}`, scene3d: `${b.sceneWidth}x${b.sceneHeight}`, sceneScale: Number(b.sceneScale.toFixed(3))});
      await context.close();
    }
  }
  // Installability and an offline start, in the browser's own profile (nothing installs from a
  // private one).
  const page = await openPage(browser.defaultBrowserContext());
  await page.setViewport(sizes[0]);
  await page.goto(url.href, {waitUntil: 'load'});
  await page.waitForFunction(() => pwTest.probe('Income Label').found, {timeout: 120000, polling: 100});
  await page.evaluate(() => navigator.serviceWorker.ready);
  const cdp = await page.createCDPSession();
  const installability = await cdp.send('Page.getInstallabilityErrors');
  report({installabilityErrors: installability.installabilityErrors});
  await page.setOfflineMode(true);
  const t0 = Date.now();
  await page.reload({waitUntil: 'load'});
  await page.waitForFunction(() => pwTest.probe('Income Label').found, {timeout: 120000, polling: 100});
  report({offlineStart: true, gameSceneMs: Date.now() - t0});
} finally {
  await close();
}
