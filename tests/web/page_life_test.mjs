// The page as a phone's home for the game, in headless Chromium with touch at 390 x 844 and pixel
// ratio 3 (and 360 x 640 at 2 for the drawing checks):
//   - a purchase survives the tab being reloaded, closed or navigated away, at once and 10 s
//     after it, with the page visible all along (no pause moment first);
//   - one tab plays: a second tab on the same save says so and starts only once the first has
//     closed, with the first one's progress;
//   - the page asks the browser to keep its storage;
//   - the game runs its clock in full when frames are slow;
//   - a lost WebGL context is drawn on again once the browser gives it back;
//   - the scene is drawn under the pixel-ratio cap, the UI at the screen's pixels;
//   - loading shows its progress, and the files come compressed;
//   - the page is installable and starts offline after its first load, and a new build served
//     replaces the old one cleanly.
//   node tests/web/page_life_test.mjs URL PAGE_DIR [PART,...]
// PAGE_DIR is the folder served at URL, a copy the test may change (a new build is simulated by
// giving its page and worker another version). PARTS picks some of durability, oneTab,
// slowFrames, drawing, installAndOffline (all by default). Exit code 0 when every check passed.
import {readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {launchChromium, openPage, status, probe, waitForFrames} from './chromium.mjs';

const served = process.argv[2], pageDir = process.argv[3], onlyParts = process.argv[4] ? process.argv[4].split(',') : null;
if (!served || !pageDir) { console.error('usage: page_life_test.mjs URL PAGE_DIR'); process.exit(2); }
const url = new URL(served);
url.searchParams.append('set', 'OVConsentSettings.geolocationUrl=' + new URL('/dev/geolocation', served).href);

let failures = 0;
function check(ok, what, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  if (!ok) failures++;
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const phone = {width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true};
const small = {width: 360, height: 640, deviceScaleFactor: 2, hasTouch: true, isMobile: true};

// A tab of `context` at the phone's size, its page errors collected.
async function newTab(context, viewport = phone) {
  const page = await openPage(context);
  await page.setViewport(viewport);
  page.pwErrors = [];
  page.on('pageerror', (e) => page.pwErrors.push(e.message));
  page.on('console', (m) => {
    if (m.type() === 'error' && !/GL Driver Message|status of 40[14]/.test(m.text())) page.pwErrors.push(m.text());
  });
  return page;
}
async function gameScene(page, timeout = 60000) {
  await waitForFrames(page, 30, 90000);
  await page.waitForFunction(() => pwTest.probe('Income Label').found, {timeout, polling: 100});
}
const money = async (page) => Number((await probe(page, 'Money Label')).text.replace(/[^0-9.]/g, ''));
const income = async (page) => (await probe(page, 'Income Label')).text;

// A first launch up to a bought income upgrade: the daily reward claimed, then one purchase.
// Returns the income and money right after it.
async function firstPurchase(page) {
  await page.goto(url.href, {waitUntil: 'load'});
  await gameScene(page);
  const claim = await probe(page, 'Claim Button');
  if (claim.shown) {
    await page.touchscreen.tap(claim.center.x, claim.center.y);
    await page.waitForFunction(() => !pwTest.probe('Claim Button').shown, {timeout: 20000, polling: 50});
  }
  await page.waitForFunction(() => pwTest.probe('Income Button').interactable, {timeout: 30000, polling: 100});
  const before = await income(page);
  const button = await probe(page, 'Income Button');
  await page.touchscreen.tap(button.center.x, button.center.y);
  await page.waitForFunction((old) => pwTest.probe('Income Label').text !== old, {timeout: 20000, polling: 20}, before);
  return {before, income: await income(page), money: await money(page)};
}

// 1. Every ending, at once and 10 s after the purchase, with the page visible.
async function durability(browser) {
  const endings = {
    reload: async (page) => { await page.reload({waitUntil: 'load'}); return page; },
    close: async (page, context) => { await page.close(); return newTab(context); },
    navigate: async (page) => { await page.goto('about:blank'); return page; },
  };
  const rows = [];
  for (const [ending, end] of Object.entries(endings)) {
    for (const delay of [0, 10]) {
      const context = await browser.createBrowserContext();
      try {
        let page = await newTab(context);
        const bought = await firstPurchase(page);
        if (delay) await sleep(delay * 1000);
        const moneyAtEnd = await money(page);
        page = await end(page, context);
        if (page.url() !== url.href) await page.goto(url.href, {waitUntil: 'load'});
        await gameScene(page);
        const row = {ending, delay, incomeBought: bought.income, incomeAfter: await income(page),
                     moneyAtEnd, moneyAfter: await money(page),
                     replayed: await page.evaluate(() => Module.pwStorage.replayed)};
        rows.push(row);
        // The money at the end was made durable by the pause the ending brought (pagehide); the
        // machine earns a little more from the moment the scene is up.
        check(row.incomeAfter === bought.income && row.moneyAfter >= moneyAtEnd && row.moneyAfter <= moneyAtEnd + 15,
              `${ending} ${delay ? delay + ' s after' : 'at once after'} a purchase keeps it and its money`,
              `income ${bought.before} -> ${bought.income} -> ${row.incomeAfter}, money ${moneyAtEnd} -> ${row.moneyAfter}, ` +
              `${row.replayed} file(s) replayed from the journal`);
        check(page.pwErrors.length === 0, `  and the page reported no errors (${ending}, ${delay} s)`, page.pwErrors.slice(0, 3).join(' | '));
      } finally {
        await context.close();
      }
    }
  }
  console.log('durability: ' + JSON.stringify(rows));
}

// 2. Two tabs on one save; 3. the storage asked to persist.
async function oneTab(browser) {
  const context = await browser.createBrowserContext();
  try {
    const first = await newTab(context);
    await first.evaluateOnNewDocument(() => {
      window.pwPersistCalls = 0;
      if (navigator.storage && navigator.storage.persist) {
        const persist = navigator.storage.persist.bind(navigator.storage);
        navigator.storage.persist = () => { window.pwPersistCalls++; return persist(); };
      }
    });
    const bought = await firstPurchase(first);
    const persist = await first.evaluate(() => ({calls: window.pwPersistCalls, answer: Module.pwStorage.persisted}));
    check(persist.calls === 1 && typeof persist.answer === 'boolean', 'the page asks the browser once to keep its storage',
          JSON.stringify(persist));

    const second = await newTab(context);
    await second.goto(url.href, {waitUntil: 'load'});
    await sleep(3000);
    const waiting = await second.evaluate(() => ({lock: Module.pwStorage && Module.pwStorage.lock, running: pwTest.status().running,
                                                  text: document.getElementById('status').textContent}));
    check(waiting.lock === 'waiting' && !waiting.running && /open in another tab/.test(waiting.text),
          'a second tab on the same save does not play and says the game is open in another tab', JSON.stringify(waiting));
    // The first tab plays on and buys again; then it closes, and the second starts with all of it.
    await first.bringToFront();
    await first.waitForFunction(() => pwTest.probe('Income Button').interactable, {timeout: 60000, polling: 100}).catch(() => {});
    const button = await probe(first, 'Income Button');
    const before = await income(first);
    await first.touchscreen.tap(button.center.x, button.center.y);
    await first.waitForFunction((old) => pwTest.probe('Income Label').text !== old, {timeout: 20000, polling: 20}, before).catch(() => {});
    const last = await income(first);
    check(last !== bought.income, 'the first tab plays on meanwhile', `${bought.income} -> ${last}`);
    await first.close();
    await second.bringToFront();
    await gameScene(second);
    check(await income(second) === last, 'once the first tab closes the second one starts, with the first one\'s progress',
          `${last} -> ${await income(second)}`);
    check(second.pwErrors.length === 0, '  and the page reported no errors', second.pwErrors.slice(0, 3).join(' | '));
  } finally {
    await context.close();
  }
}

// 11. Slow frames: the page's animation frames are held back (the main thread busy for 150 ms
// each), and the game's clock still keeps up with the wall clock.
async function slowFrames(browser) {
  const context = await browser.createBrowserContext();
  try {
    const page = await newTab(context);
    await page.goto(url.href, {waitUntil: 'load'});
    await gameScene(page);
    await page.evaluate(() => {
      const busy = () => { const until = performance.now() + 150; while (performance.now() < until) {} requestAnimationFrame(busy); };
      requestAnimationFrame(busy);
    });
    await sleep(1000);
    const sample = () => page.evaluate(() => ({...pwTest.status(), wall: performance.now() / 1000}));
    const a = await sample();
    await sleep(8000);
    const b = await sample();
    const wall = b.wall - a.wall, fps = (b.frames - a.frames) / wall;
    const run = b.gameSeconds - a.gameSeconds, accounted = run + (b.backlogSeconds - a.backlogSeconds);
    check(fps < 8 && accounted >= 0.95 * wall && run >= 0.75 * wall && b.droppedSeconds === 0,
          'at a few frames a second the game\'s clock runs all of the wall clock\'s time',
          `${fps.toFixed(1)} fps: ${run.toFixed(2)} s run (+${(b.backlogSeconds - a.backlogSeconds).toFixed(2)} s waiting) ` +
          `in ${wall.toFixed(2)} s, ${b.engineFrames - a.engineFrames} engine frames for ${b.frames - a.frames} shown`);
  } finally {
    await context.close();
  }
}

// The plate in its colour round a ring where the camera projects it (as the browser test checks).
async function plateShows(page) {
  const plate = await probe(page, 'Plate Model');
  if (!plate.found || !plate.world) return {ok: false, detail: 'no plate'};
  const png = await page.screenshot({encoding: 'base64'});
  const ring = [];
  for (let i = 0; i < 16; ++i) {
    const a = (22.5 * i) * Math.PI / 180;
    ring.push(await page.evaluate((x, y, z) => JSON.parse(UTF8ToString(Module._pw_project(x, y, z))),
                                  plate.world[0] + 1.6 * Math.sin(a), plate.world[1], plate.world[2] + 1.6 * Math.cos(a)));
  }
  const seen = await page.evaluate(async (b64, points) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const ctx = c.getContext('2d');
    ctx.drawImage(img, 0, 0);
    const scale = img.width / window.innerWidth;
    return points.map((p) => Array.from(ctx.getImageData(Math.round(p.x * scale), Math.round(p.y * scale), 1, 1).data).slice(0, 3));
  }, png, ring);
  const d = plate.color.slice(0, 3).map((v) => Math.round(Math.min(1, Math.max(0, v)) * 255));
  const dm = Math.max(...d, 1);
  const hits = seen.filter((px) => { const sm = Math.max(...px, 1); return px.every((v, i) => Math.abs(v / sm - d[i] / dm) < 0.18); }).length;
  return {ok: hits >= 10, detail: `${hits} of 16 round the plate in its colour (seen ${seen.slice(0, 3).map((p) => p.join(',')).join(' ')})`};
}

// 4. WebGL context loss and restore; 10. the scene under the ratio cap, the UI at full pixels.
async function drawing(browser) {
  for (const viewport of [phone, small]) {
    const context = await browser.createBrowserContext();
    try {
      const page = await newTab(context, viewport);
      await page.goto(url.href, {waitUntil: 'load'});
      await gameScene(page);
      const claim = await probe(page, 'Claim Button');
      if (claim.shown) {
        await page.touchscreen.tap(claim.center.x, claim.center.y);
        await page.waitForFunction(() => !pwTest.probe('Claim Button').shown, {timeout: 20000, polling: 50}).catch(() => {});
      }
      await waitForFrames(page, (await status(page)).frames + 10);
      const s = await status(page);
      const cap = Math.min(1, 2 / viewport.deviceScaleFactor);
      const size = `${viewport.width}x${viewport.height} x${viewport.deviceScaleFactor}`;
      check(s.width === viewport.width * viewport.deviceScaleFactor && s.sceneScale <= cap + 1e-6 && s.sceneScale >= 0.5 - 1e-6 &&
            Math.abs(s.sceneWidth - Math.round(s.width * s.sceneScale)) <= 1,
            `${size}: the UI is drawn at the screen's pixels and the scene at most at two pixels per point`,
            `canvas ${s.width}x${s.height}, scene ${s.sceneWidth}x${s.sceneHeight} (scale ${s.sceneScale.toFixed(3)})`);
      const before = await plateShows(page);
      check(before.ok, `${size}: the plate is drawn`, before.detail);

      await page.evaluate(() => { window.pwLoseContext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context'); window.pwLoseContext.loseContext(); });
      await page.waitForFunction(() => pwTest.status().contextLost, {timeout: 10000, polling: 50});
      const lostAt = await status(page);
      await sleep(1500);
      const stillLost = await status(page);
      check(stillLost.contextLost && stillLost.frames > lostAt.frames && stillLost.gameSeconds > lostAt.gameSeconds,
            `${size}: with the WebGL context lost the game runs on`, `${lostAt.frames} -> ${stillLost.frames} frames`);
      await page.evaluate(() => window.pwLoseContext.restoreContext());
      await page.waitForFunction(() => !pwTest.status().contextLost && pwTest.status().renderersRebuilt > 0, {timeout: 10000, polling: 50}).catch(() => {});
      const back = await status(page);
      await waitForFrames(page, back.frames + 10).catch(() => {});
      const drawn = await status(page);
      const after = await plateShows(page);
      check(!drawn.contextLost && drawn.renderersRebuilt === 1 && drawn.framesDrawn > back.framesDrawn && after.ok,
            `${size}: once the context is restored the game is drawn again`,
            `${drawn.renderersRebuilt} renderer(s) made again, frames drawn ${back.framesDrawn} -> ${drawn.framesDrawn}; ${after.detail}`);
      check(page.pwErrors.length === 0, `${size}: and the page reported no errors`, page.pwErrors.slice(0, 3).join(' | '));
    } finally {
      await context.close();
    }
  }
}

// 9. Loading progress and compressed files; 8. installable, offline, updated cleanly.
async function installAndOffline(browser) {
  // The browser's own profile: Chromium installs nothing from a private (incognito) context.
  const context = browser.defaultBrowserContext();
  try {
    const page = await newTab(context);
    const encodings = {};
    page.on('response', (r) => {
      const name = new URL(r.url()).pathname.split('/').pop();
      if (/^popworks\.(js|wasm|data)$/.test(name) && !r.fromServiceWorker()) encodings[name] = r.headers()['content-encoding'] || 'none';
    });
    await page.goto(url.href, {waitUntil: 'load'});
    await gameScene(page);
    const shown = await page.evaluate(() => Module.pwLoading.shown);
    // How many steps show depends on how the files arrive (on loopback the module may come in
    // one piece); that there are steps between nothing and all, rising, does not.
    const steps = shown.filter((p) => p > 0 && p < 100).length;
    check(shown[shown.length - 1] === 100 && steps >= 1 && shown.every((p, i) => i === 0 || p > shown[i - 1]),
          'loading shows its progress, rising to 100 %', shown.join(' '));
    check(['popworks.js', 'popworks.wasm', 'popworks.data'].every((n) => encodings[n] === 'gzip'),
          'the page\'s files come gzip-compressed', JSON.stringify(encodings));

    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => !!navigator.serviceWorker.controller, {timeout: 20000, polling: 100}).catch(() => {});
    const cdp = await page.createCDPSession();
    const installability = await cdp.send('Page.getInstallabilityErrors');
    const manifest = await cdp.send('Page.getAppManifest');
    check(installability.installabilityErrors.length === 0 && manifest.errors.length === 0,
          'Chromium finds the page installable (manifest, icons, service worker)',
          JSON.stringify(installability.installabilityErrors) + ' ' + JSON.stringify(manifest.errors));

    const errorsOnline = page.pwErrors.length;
    await page.setOfflineMode(true);
    await page.reload({waitUntil: 'load'});
    await gameScene(page);
    // Offline indeed: what the worker does not hold (the consent's lookup) fails.
    const offline = await page.evaluate(async () => ({
      version: pwPage.version,
      network: await fetch('dev/geolocation', {cache: 'no-store'}).then(() => 'answered', () => 'unreachable')}));
    check(offline.network === 'unreachable' && (await status(page)).frames > 0,
          'offline, the page starts from its cached copy and plays', JSON.stringify(offline));
    // Offline, the consent's lookup fails and says so; nothing else may.
    page.pwErrors.splice(errorsOnline).filter((e) => !/ERR_INTERNET_DISCONNECTED|country code/.test(e)).forEach((e) => page.pwErrors.push(e));
    await page.setOfflineMode(false);

    // A new build served: its page and worker carry another version. The next load installs it
    // beside the old one, the one after plays it.
    const oldVersion = offline.version, newVersion = 'f'.repeat(16);
    for (const name of ['index.html', 'sw.js']) {
      const path = join(pageDir, name);
      writeFileSync(path, readFileSync(path, 'utf8').split(oldVersion).join(newVersion));
    }
    await page.reload({waitUntil: 'load'});
    await gameScene(page);
    await page.waitForFunction((v) => caches.has('popworks-' + v), {timeout: 30000, polling: 200}, newVersion).catch(() => {});
    await page.reload({waitUntil: 'load'});
    await gameScene(page);
    const updated = await page.evaluate(async () => ({version: pwPage.version, caches: await caches.keys()}));
    check(updated.version === newVersion && updated.caches.includes('popworks-' + newVersion),
          'a new build served is what the page plays after it was fetched once', JSON.stringify(updated));
    check(page.pwErrors.length === 0, 'and the page reported no errors', page.pwErrors.slice(0, 3).join(' | '));
    await page.close();
  } finally {
    // The default context stays open with the browser.
  }
}

async function main() {
  const {browser, close} = await launchChromium(phone.width, phone.height);
  try {
    for (const part of [durability, oneTab, slowFrames, drawing, installAndOffline]) {
      if (onlyParts && !onlyParts.includes(part.name)) continue;
      console.log(`-- ${part.name}`);
      try {
        await part(browser);
      } catch (e) {
        check(false, `${part.name} ran to its end`, String(e && e.stack || e).split('\n').slice(0, 3).join(' '));
      }
    }
  } finally {
    await close();
  }
  return failures === 0 ? 0 : 1;
}

main().then((code) => {
  console.log(code === 0 ? 'page life test: passed' : `page life test: ${failures} check(s) failed`);
  process.exit(code);
}, (e) => { console.error('page life test: ' + (e && e.stack || e)); process.exit(1); });
