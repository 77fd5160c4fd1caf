// Pictures, not a test: the page as phones show it, for a person to look at. In headless Chromium
// (software WebGL), each size from a fresh profile (a first launch):
//   390 x 844 at 3 pixels per CSS pixel, 360 x 640 at 2, 412 x 915 at 2.6, touch and mobile;
// for each, three moments: loading (the game's module held back a moment), the daily reward a
// first launch offers, and the game once it is claimed and a few seconds have gone by.
//   node tests/web/phone_shots.mjs URL OUT_DIR
// Writes OUT_DIR/WxH@R-loading.png, -reward.png, -game.png and prints one line per picture.
import {mkdirSync} from 'node:fs';
import {join} from 'node:path';
import {launchChromium, openPage, probe, status, waitForFrames} from './chromium.mjs';

const [served, outDir] = process.argv.slice(2);
if (!served || !outDir) { console.error('usage: phone_shots.mjs URL OUT_DIR'); process.exit(2); }
const url = new URL(served);
// The consent sequence's location lookup is answered by the page's own server (scripts/web-serve).
url.searchParams.append('set', 'OVConsentSettings.geolocationUrl=' + new URL('/dev/geolocation', served).href);
const phones = [{width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true},
                {width: 360, height: 640, deviceScaleFactor: 2, hasTouch: true, isMobile: true},
                {width: 412, height: 915, deviceScaleFactor: 2.6, hasTouch: true, isMobile: true}];
mkdirSync(outDir, {recursive: true});

const {browser, close} = await launchChromium(412, 915);
try {
  for (const viewport of phones) {
    const name = `${viewport.width}x${viewport.height}@${viewport.deviceScaleFactor}`;
    const shoot = async (page, moment) => {
      const file = join(outDir, `${name}-${moment}.png`);
      await page.screenshot({path: file});
      const s = await status(page).catch(() => ({}));
      console.log(`${file}: canvas ${s.width || '-'}x${s.height || '-'}, ${s.frames || 0} frames`);
    };
    const context = await browser.createBrowserContext();
    const page = await openPage(context);
    await page.setViewport(viewport);
    page.on('pageerror', (e) => console.log(`${name}: page error: ${e.message}`));

    // Loading: the module is held back until the picture is taken.
    let release = null;
    const held = new Promise((resolve) => { release = resolve; });
    await page.setRequestInterception(true);
    page.on('request', (req) => (/\.wasm(\?|$)/.test(req.url()) ? held.then(() => req.continue()) : req.continue()));
    await page.goto(url.href, {waitUntil: 'load'});
    await page.waitForFunction(() => /Loading/.test(document.getElementById('status').textContent), {timeout: 30000});
    await shoot(page, 'loading');
    release();

    // A first launch offers the daily reward.
    await waitForFrames(page, 30, 300000);
    await page.waitForFunction(() => pwTest.probe('Claim Button').shown, {timeout: 60000, polling: 100})
      .catch(() => console.log(`${name}: no daily reward on offer`));
    await waitForFrames(page, (await status(page)).frames + 30);
    await shoot(page, 'reward');

    // Claimed, then the machine at work for a few seconds.
    const claim = await probe(page, 'Claim Button');
    if (claim.found && claim.shown) {
      await page.touchscreen.tap(claim.center.x, claim.center.y);
      await page.waitForFunction(() => !pwTest.probe('Claim Button').shown, {timeout: 20000, polling: 100}).catch(() => {});
    }
    await new Promise((r) => setTimeout(r, 5000));
    await shoot(page, 'game');
    await context.close();
  }
} finally {
  await close();
}
