// The browser build in a real browser: headless Chromium (the system's, WebGL 2 on its software
// renderer) driven by puppeteer-core, against the page served on loopback.
//   node tests/web/browser_test.mjs URL
// A fresh browser profile each run, so the first load is a first launch. Steps: the page runs
// frames at its size; a tap (touch) claims the daily reward; the picture shows the plate where
// the camera projects it; a click on the income upgrade pays its price and raises the income;
// while the browser storage refuses the copies the game's screen says the progress is not saved;
// hiding the page pauses the game and showing it resumes it; after a reload the progress is kept;
// at a higher pixel ratio the game draws at the screen's pixels; on a wide window it is a centred
// column that still takes clicks where they land. Throughout, the page tracks: every event it
// posts, signed, to a native `popworks collector` (PW_POPWORKS) on loopback holding the game's
// secret is accepted; pointed at one holding another secret, every event is refused and the page
// plays on; pointed at a tracking host answering 307 towards another listener, the page's post
// is not re-sent there (the browser's fetch does not follow it) and the page logs the refusal.
// Chromium: see chromium.mjs. Exit code 0 when every check passed.
import {mkdirSync, readFileSync, writeFileSync} from 'node:fs';
import {createServer} from 'node:http';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {launchChromium, openPage, status, probe, waitForFrames} from './chromium.mjs';
import {startCollector} from './collector.mjs';

const served = process.argv[2];
if (!served) { console.error('usage: browser_test.mjs URL'); process.exit(2); }
// The consent sequence's geolocation lookup is answered by the page's own server (scripts/web-serve),
// so the page never reaches outside the machine.
const url = new URL(served);
url.searchParams.append('set', 'OVConsentSettings.geolocationUrl=' + new URL('/dev/geolocation', served).href);
const shotDir = process.env.PW_WEB_TEST_SHOTS || '';  // keeps the pictures, for a person to look at
const popworks = process.env.PW_POPWORKS;  // the native program, for its tracking collector
if (!popworks) { console.error('browser_test.mjs: set PW_POPWORKS to the native popworks program'); process.exit(2); }
// The secret the page signs with: the one its data ships (the tracking settings).
const here = dirname(fileURLToPath(import.meta.url));
const shippedSecret = JSON.parse(readFileSync(join(here, '../../content/data/Orvane/OVAPISettings.json'), 'utf8')).secret;
const kTrackingHost = 'OVAPISettings.trackingHost=';
const withTrackingHost = (href, host) => {
  const u = new URL(href);
  const sets = u.searchParams.getAll('set').filter((v) => !v.startsWith(kTrackingHost));
  u.searchParams.delete('set');
  for (const v of [...sets, kTrackingHost + host]) u.searchParams.append('set', v);
  return u.href;
};
// The tracking module's warnings and errors (its start-up lines are info), and the ad events
// among those it posts.
const isTrackingLine = (text) => /^\[(warning|error)\] .*\[OV APIManager\]/.test(text);
const isAdEvent = (evt) => /^[A-Za-z]+-(Banner|Interstitial|RewardedVideo)$/.test(evt);

// A loopback listener keeping every request that reaches it (method, path, body); `answer`
// answers each once its body is in.
async function listen(answer) {
  const seen = [];
  const server = createServer((req, res) => {
    let body = '';
    req.on('data', (d) => { body += d; });
    req.on('end', () => { seen.push({method: req.method, path: req.url, body}); answer(req, res); });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {host: `http://127.0.0.1:${server.address().port}`, seen,
          close: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); })};
}
// What lets the page's origin post its signed events (as the collector's preflight answer does).
const corsHeaders = (req) => ({'Access-Control-Allow-Origin': req.headers.origin || '*', 'Access-Control-Allow-Methods': 'POST',
                               'Access-Control-Allow-Headers': 'authorization, content-type', 'Vary': 'Origin'});

let failures = 0;
function check(ok, what, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  if (!ok) failures++;
  return ok;
}

const project = (page, p) => page.evaluate((x, y, z) => JSON.parse(UTF8ToString(Module._pw_project(x, y, z))), p[0], p[1], p[2]);
const storage = (page) => page.evaluate(() => ({copies: Module.pwStorage.copies, failures: Module.pwStorage.failures, idle: Module.pwStorage.idle()}));

async function waitForText(page, name, differentFrom, timeout = 20000) {
  await page.waitForFunction((n, old) => {
    const p = pwTest.probe(n);
    return p.found && p.text !== undefined && p.text !== old;
  }, {timeout, polling: 50}, name, differentFrom);
  return (await probe(page, name)).text;
}
// The money as the label at the top shows it.
const money = async (page) => Number((await probe(page, 'Money Label')).text.replace(/[^0-9.]/g, ''));

// The screenshot's pixels, decoded by the page's own image decoder; `at` reads one in CSS pixels.
async function screenshot(page, name) {
  const png = await page.screenshot({encoding: 'base64'});
  if (shotDir) { mkdirSync(shotDir, {recursive: true}); writeFileSync(join(shotDir, name + '.png'), Buffer.from(png, 'base64')); }
  const {width, height, data} = await page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const ctx = c.getContext('2d');
    ctx.drawImage(img, 0, 0);
    return {width: c.width, height: c.height, data: Array.from(ctx.getImageData(0, 0, c.width, c.height).data)};
  }, png);
  return {width, height, at: (x, y) => {
    const i = (Math.round(y) * width + Math.round(x)) * 4;
    return [data[i], data[i + 1], data[i + 2]];
  }};
}
// Lit colours keep their hue: compared by the channels' shares of the strongest, as the desktop
// render tests do; shading moves only brightness.
function sameHue(seen, drawn) {
  const d = drawn.slice(0, 3).map((v) => Math.round(Math.min(1, Math.max(0, v)) * 255));
  const sm = Math.max(...seen, 1), dm = Math.max(...d, 1);
  return seen.every((v, i) => Math.abs(v / sm - d[i] / dm) < 0.18);
}

async function main() {
  const {browser, close} = await launchChromium(540, 960);
  const collectors = [], listeners = [];
  try {
    const rightCollector = await startCollector(popworks, shippedSecret);
    collectors.push(rightCollector);
    url.href = withTrackingHost(url.href, rightCollector.host);
    const page = await openPage(browser);
    await page.setViewport({width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true, isMobile: true});
    const errors = [], trackingLines = [], refusedLoads = [];
    let refusingStorage = false;  // while step 4b makes the page's storage refuse the copies
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('console', (m) => {
      const text = m.text(), from = (m.location() && m.location().url) || '';
      if (isTrackingLine(text)) trackingLines.push(text);
      // The browser's own line for each refused tracking request, which the wrong-secret run expects.
      if (/status of 401/.test(text) && collectors.some((c) => from.startsWith(c.host))) refusedLoads.push(from);
      else if (m.type() === 'error' && !/GL Driver Message/.test(text) &&
               !(refusingStorage && /saving to the browser storage failed/.test(text))) errors.push(text);
    });

    // 1. The page loads and runs frames at the page's size. Its WebAssembly is held back a moment,
    // so the wait for frames begins after the page's script has run and before its module is
    // there: a window that opens by chance on a loaded machine, where a wait that threw once hung.
    await page.setRequestInterception(true);
    const holdModule = (req) => (/\.wasm(\?|$)/.test(req.url()) ? setTimeout(() => req.continue(), 1500) : req.continue());
    page.on('request', holdModule);
    await page.goto(url.href, {waitUntil: 'load'});
    const early = await status(page);
    check(!early.running && !early.error, 'before its module is there the page answers that it is not running yet', JSON.stringify(early));
    await waitForFrames(page, 150);
    page.off('request', holdModule);
    await page.setRequestInterception(false);
    const s = await status(page);
    check(s.width === 540 && s.height === 960, 'the drawing buffer is the canvas size times the pixel ratio', `${s.width}x${s.height}`);
    check(!s.paused, 'a shown page runs');

    // 2. A first launch: the daily reward is on offer; a tap claims it and pays.
    const claim = await probe(page, 'Claim Button');
    const before = await money(page);
    if (check(claim.found && claim.shown, 'a first launch offers the daily reward')) {
      await page.touchscreen.tap(claim.center.x, claim.center.y);
      await page.waitForFunction(() => !pwTest.probe('Claim Button').shown,
                                 {timeout: 20000, polling: 50}).catch(() => {});
      check(!(await probe(page, 'Claim Button')).shown, 'a tap on CLAIM closes the daily reward');
      const after = await money(page);
      check(after >= before + 100, 'the day-1 reward is paid', `${before} -> ${after}`);
    }

    // The tap also started the page's audio, as browsers allow only from a gesture, and the
    // game's sounds play through it.
    await waitForFrames(page, (await status(page)).frames + 30);
    await page.waitForFunction(() => Module.pwAudio && Module.pwAudio.ctx && Module.pwAudio.started > 0, {timeout: 20000, polling: 100}).catch(() => {});
    const audio = await page.evaluate(() => ({state: Module.pwAudio.ctx && Module.pwAudio.ctx.state, started: Module.pwAudio.started}));
    check(audio.state === 'running' && audio.started > 0, 'the first tap starts the audio and the game\'s sounds play', JSON.stringify(audio));

    // 3. The picture: the plate where the camera projects it, in its colour.
    const shot = await screenshot(page, 'game');
    check(shot.width === 540 && shot.height === 960, 'the screenshot is the page', `${shot.width}x${shot.height}`);
    const plate = await probe(page, 'Plate Model');
    if (check(plate.found && plate.color, 'the scene has the plate')) {
      let samples = 0, hits = 0;
      const seen = [];
      for (let i = 0; i < 16; ++i) {
        const a = (22.5 * i) * Math.PI / 180;
        const p = await project(page, [plate.world[0] + 1.6 * Math.sin(a), plate.world[1], plate.world[2] + 1.6 * Math.cos(a)]);
        if (p.x < 0 || p.y < 0 || p.x >= shot.width || p.y >= shot.height) continue;
        ++samples;
        const px = shot.at(p.x, p.y);
        seen.push(px.join(','));
        hits += sameHue(px, plate.color) ? 1 : 0;
      }
      // Kernels and the rod's arms cover some of the ring.
      check(samples >= 12 && hits >= samples * 0.6, 'the plate shows in its colour round a ring where the camera projects it',
            `${hits} of ${samples} (plate ${plate.color.map((v) => v.toFixed(2))}; seen ${seen.slice(0, 4).join(' ')})`);
    }
    const income = await probe(page, 'Income Button');
    check(income.found && income.center.y > shot.height * 0.75, 'the upgrade buttons are along the bottom', JSON.stringify(income.center));

    // 4. A click on the income upgrade pays its price and raises the income.
    const incomeBefore = (await probe(page, 'Income Label')).text;
    const moneyBefore = await money(page);
    const copiesBefore = (await storage(page)).copies;
    await page.mouse.click(income.center.x, income.center.y);
    const incomeAfter = await waitForText(page, 'Income Label', incomeBefore).catch(() => incomeBefore);
    const moneyAfter = await money(page);
    check(incomeAfter !== incomeBefore, 'the income upgrade raises the income', `${incomeBefore} -> ${incomeAfter}`);
    check(moneyAfter < moneyBefore, 'and takes its price from the money', `${moneyBefore} -> ${moneyAfter}`);
    // The purchase was saved and copied to the page's storage.
    await page.waitForFunction((n) => Module.pwStorage.copies > n && Module.pwStorage.idle(), {timeout: 20000, polling: 50}, copiesBefore)
      .catch(() => {});
    const st = await storage(page);
    check(st.copies > copiesBefore && st.failures === 0, 'the purchase reaches the browser storage', JSON.stringify(st));

    // 4b. A copy the page's storage refuses is a failed save: the game's own line says so, on the
    // canvas, for as long as copies fail, and goes once one succeeds (tried again without waiting
    // for the game's next write).
    const troubleShown = () => page.evaluate(() => {
      const p = pwTest.probe('Save Trouble');
      return p.found && p.shown ? pwTest.probe('Save Trouble Text').text : '';
    });
    refusingStorage = true;
    await page.evaluate(() => {
      window.pwRealSyncfs = FS.syncfs;
      FS.syncfs = function(populate, callback) {
        if (populate === true) return window.pwRealSyncfs.apply(FS, arguments);
        setTimeout(() => callback(new Error('QuotaExceededError: storage full')), 0);
      };
    });
    await page.waitForFunction(() => { const p = pwTest.probe('Save Trouble'); return p.found && p.shown; },
                               {timeout: 20000, polling: 50}).catch(() => {});
    const troubleLine = await troubleShown();
    check(troubleLine === 'NOT SAVED: storage full', 'a copy the browser storage refuses is said on the game\'s screen',
          JSON.stringify(troubleLine));
    await screenshot(page, 'not-saved');
    const failedCopies = (await storage(page)).failures;
    await page.waitForFunction((n) => Module.pwStorage.failures > n + 1, {timeout: 20000, polling: 50}, failedCopies).catch(() => {});
    check((await storage(page)).failures > failedCopies + 1 && (await troubleShown()) !== '', 'and it stays while the copies keep failing',
          JSON.stringify(await storage(page)));
    await page.evaluate(() => { FS.syncfs = window.pwRealSyncfs; });
    await page.waitForFunction(() => !pwTest.probe('Save Trouble').found, {timeout: 20000, polling: 50}).catch(() => {});
    check((await troubleShown()) === '' && (await storage(page)).copies > st.copies, 'and it goes once a copy succeeds',
          JSON.stringify(await storage(page)));
    refusingStorage = false;

    // 5. Hidden, the game pauses (and makes its state durable); shown again, it resumes.
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', {configurable: true, get: () => h});
      Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => (h ? 'hidden' : 'visible')});
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    const hiddenAt = await status(page);
    // Twenty animation frames of the page go by; the game must not take any of them.
    await page.evaluate(() => new Promise((r) => { let n = 0; const f = () => (++n >= 20 ? r() : requestAnimationFrame(f)); requestAnimationFrame(f); }));
    const stillHidden = await status(page);
    check(hiddenAt.paused && stillHidden.frames === hiddenAt.frames, 'a hidden page is paused and runs no frames',
          `${hiddenAt.frames} -> ${stillHidden.frames}`);
    await setHidden(false);
    await waitForFrames(page, stillHidden.frames + 10, 10000).catch(() => {});
    check(!(await status(page)).paused && (await status(page)).frames > stillHidden.frames, 'shown again, it resumes');

    // 6. A reload continues where the player was. Hidden first, as a phone's browser is before it
    // drops a tab: the pause makes everything durable and the game earns nothing more, so what the
    // page's storage holds once its copy is done is exactly what the player had.
    await setHidden(true);
    await page.waitForFunction(() => Module.pwStorage.idle(), {timeout: 20000, polling: 50}).catch(() => {});
    const moneySaved = await money(page);
    await page.reload({waitUntil: 'load'});
    await waitForFrames(page, 90);
    // The opening scene hands over to the game scene after a short while.
    await page.waitForFunction(() => pwTest.probe('Income Label').found,
                               {timeout: 30000, polling: 100}).catch(() => {});
    // Read at once: the machine starts earning again soon after the scene is up.
    const moneyReloaded = await money(page);
    await waitForFrames(page, (await status(page)).frames + 30);
    const incomeReloaded = (await probe(page, 'Income Label')).text;
    check(incomeReloaded === incomeAfter, 'after a reload the income upgrade is kept', `${incomeReloaded}`);
    const claimReloaded = await probe(page, 'Claim Button');
    check(claimReloaded.found && !claimReloaded.shown, 'and today\'s reward stays claimed');
    check(moneyReloaded >= moneySaved && moneyReloaded <= moneySaved + 10, 'and the money is what it was',
          `${moneySaved} -> ${moneyReloaded}`);
    await screenshot(page, 'reloaded');

    // 7. A sharper screen and a resize: the drawing buffer follows the pixel ratio, and the
    // buttons stay where the page's own coordinates put them.
    const incomeAt = (await probe(page, 'Income Button')).center;
    await page.setViewport({width: 540, height: 960, deviceScaleFactor: 2, hasTouch: true, isMobile: true});
    await page.waitForFunction(() => pwTest.status().width === 1080,
                               {timeout: 20000, polling: 100}).catch(() => {});
    const sharp = await status(page);
    check(sharp.width === 1080 && sharp.height === 1920 && sharp.pixelRatio === 2, 'at pixel ratio 2 the game draws at 1080x1920',
          `${sharp.width}x${sharp.height} at ${sharp.pixelRatio}`);
    await waitForFrames(page, sharp.frames + 5);
    const incomeSharp = (await probe(page, 'Income Button')).center;
    check(Math.abs(incomeSharp.x - incomeAt.x) < 2 && Math.abs(incomeSharp.y - incomeAt.y) < 2,
          'and the income button stays at the same place on the page', `${JSON.stringify(incomeAt)} -> ${JSON.stringify(incomeSharp)}`);

    // 8. A wide window: the game is a phone-shaped column in the middle, and a click lands on the
    // button under the pointer there.
    // (The same touch and mobile switches: changing them makes puppeteer reload the page.)
    await page.setViewport({width: 1200, height: 960, deviceScaleFactor: 1, hasTouch: true, isMobile: true});
    await page.waitForFunction(() => pwTest.status().width === 540,
                               {timeout: 20000, polling: 100}).catch(() => {});
    await waitForFrames(page, (await status(page)).frames + 5);
    const wide = await probe(page, 'Income Button');
    if (!wide.found) throw new Error('the game scene is gone after the resize');
    check(Math.abs(wide.center.x - (330 + incomeAt.x)) < 2, 'on a wide window the game is centred', JSON.stringify(wide.center));
    if (check(wide.interactable, 'the next income upgrade is affordable')) {
      const incomeWideBefore = (await probe(page, 'Income Label')).text;
      await page.mouse.click(wide.center.x, wide.center.y);
      const incomeWideAfter = await waitForText(page, 'Income Label', incomeWideBefore).catch(() => incomeWideBefore);
      check(incomeWideAfter !== incomeWideBefore, 'and a click there buys it', `${incomeWideBefore} -> ${incomeWideAfter}`);
    }

    // 9. Tracking: everything the page posted so far, signed with the secret it ships, was
    // accepted, starting with "ga_user", with the ad module's events among it.
    const deadline = Date.now() + 20000;
    while (Date.now() < deadline && !rightCollector.events().some(isAdEvent)) await new Promise((r) => setTimeout(r, 200));
    check(trackingLines.length === 0 && refusedLoads.length === 0, 'with the right secret no tracking request failed',
          trackingLines.slice(0, 3).join(' | '));
    // 10. The same page pointed at a collector holding another secret: every event is refused,
    // the page hears each refusal, and it plays on.
    const wrongCollector = await startCollector(popworks, 'not-the-secret!!');
    collectors.push(wrongCollector);
    await page.goto(withTrackingHost(url.href, wrongCollector.host), {waitUntil: 'load'});
    const right = await rightCollector.stop();
    check(right.events[0] === 'ga_user' && right.events.some(isAdEvent), 'the page\'s events reach the collector signed, "ga_user" first and ad events among them',
          right.events.join(', '));
    check(right.refused === 0 && right.accepted === right.events.length, 'and the collector accepted every one',
          `${right.accepted} accepted, ${right.refused} refused`);
    await waitForFrames(page, 90);
    await page.waitForFunction(() => pwTest.probe('Income Label').found, {timeout: 30000, polling: 100}).catch(() => {});
    const refusedSeen = () => trackingLines.filter((t) => /tracking refused: HTTP 401/.test(t)).length;
    const until = Date.now() + 30000;
    while (Date.now() < until && refusedSeen() < 2) await new Promise((r) => setTimeout(r, 200));
    const framesRefused = (await status(page)).frames;
    const moneyRefused = await money(page);
    await waitForFrames(page, framesRefused + 60, 30000).catch(() => {});
    const playing = await status(page);
    check(playing.frames >= framesRefused + 60 && !playing.paused && (await money(page)) >= moneyRefused,
          'with a wrong secret the page plays on', `${framesRefused} -> ${playing.frames} frames, $${moneyRefused} -> $${await money(page)}`);
    const wrong = await wrongCollector.stop();
    const seen = refusedSeen();
    check(wrong.accepted === 0 && wrong.refused >= 2 && seen >= 2 && seen <= wrong.refused,
          'and every event is refused, each refusal reaching the page as one',
          `${wrong.accepted} accepted, ${wrong.refused} refused, ${seen} refusals logged by the page`);
    check(trackingLines.every((t) => /tracking refused: HTTP 401/.test(t)), 'and tracking logged nothing but the refusals',
          trackingLines.filter((t) => !/tracking refused/.test(t)).slice(0, 3).join(' | '));

    // 11. A tracking host answering every post with a 307 towards a second listener (which would
    // take it): the signed post reaches the first only, and the page logs that it did not follow.
    const elsewhere = await listen((req, res) => { res.writeHead(req.method === 'OPTIONS' ? 204 : 200, corsHeaders(req)); res.end(); });
    listeners.push(elsewhere);
    const redirector = await listen((req, res) => {
      if (req.method === 'OPTIONS') res.writeHead(204, corsHeaders(req));
      else res.writeHead(307, {...corsHeaders(req), Location: elsewhere.host + '/v1/tracking'});
      res.end();
    });
    listeners.push(redirector);
    const linesBefore = trackingLines.length;
    await page.goto(withTrackingHost(url.href, redirector.host), {waitUntil: 'load'});
    const posts = () => redirector.seen.filter((r) => r.method === 'POST');
    const notFollowed = () => trackingLines.slice(linesBefore).filter((t) => /\[OV APIManager\] redirect not followed/.test(t)).length;
    const until307 = Date.now() + 30000;
    while (Date.now() < until307 && !(posts().length >= 1 && (notFollowed() >= 1 || elsewhere.seen.length > 0))) {
      await new Promise((r) => setTimeout(r, 100));
    }
    // Time for a followed post to arrive where it was sent, and for the page to log the posts
    // already answered; then no more posts.
    await new Promise((r) => setTimeout(r, 1500));
    const untilLogged = Date.now() + 10000;
    while (Date.now() < untilLogged && notFollowed() < posts().length) await new Promise((r) => setTimeout(r, 100));
    await page.goto('about:blank');
    const firstPost = posts()[0];
    const firstEvent = firstPost ? (() => { try { return JSON.parse(firstPost.body).metrics[0].evt; } catch { return '?'; } })() : '';
    check(posts().length >= 1 && firstEvent === 'ga_user', 'a tracking host answering 307 receives the page\'s post',
          `${posts().length} post(s), the first "${firstEvent}"`);
    check(elsewhere.seen.length === 0, 'and the address it redirects to receives nothing, neither a preflight nor the post',
          elsewhere.seen.map((r) => `${r.method} ${r.path} ${r.body.slice(0, 60)}`).join(' | '));
    check(notFollowed() >= 1 && notFollowed() <= posts().length, 'and the page logs each redirect as not followed',
          `${notFollowed()} of ${posts().length}; ${trackingLines.slice(linesBefore).slice(0, 3).join(' | ')}`);

    // 12. On this plain-http page no request follows a redirect, not even one that may (the
    // location lookup): the browser would show only the last address, not the hops it passed.
    // A first launch, in a context of its own, whose location lookup answers 302 towards a
    // listener that would take it.
    const geoElsewhere = await listen((req, res) => {
      res.writeHead(200, {...corsHeaders(req), 'Content-Type': 'application/json'});
      res.end('{"countryCode":"FR","region":"IDF"}');
    });
    listeners.push(geoElsewhere);
    const geoRedirector = await listen((req, res) => {
      res.writeHead(302, {...corsHeaders(req), Location: geoElsewhere.host + '/json'});
      res.end();
    });
    listeners.push(geoRedirector);
    const geoUrl = new URL(url.href);
    const otherSets = geoUrl.searchParams.getAll('set').filter((v) => !v.startsWith('OVConsentSettings.geolocationUrl='));
    geoUrl.searchParams.delete('set');
    for (const v of otherSets) geoUrl.searchParams.append('set', v);
    geoUrl.searchParams.append('set', 'OVConsentSettings.geolocationUrl=' + geoRedirector.host + '/json');
    const geoContext = await browser.createBrowserContext();
    const geoLines = [];
    try {
      const geoPage = await geoContext.newPage();
      geoPage.on('console', (m) => geoLines.push(m.text()));
      await geoPage.goto(geoUrl.href, {waitUntil: 'load'});
      const lookupEnded = () => geoLines.some((t) => /trying to get country code/.test(t)) || geoElsewhere.seen.length > 0;
      const untilGeo = Date.now() + 30000;
      while (Date.now() < untilGeo && !(geoRedirector.seen.length >= 1 && lookupEnded())) await new Promise((r) => setTimeout(r, 100));
      await new Promise((r) => setTimeout(r, 1000));
    } finally {
      await geoContext.close().catch(() => {});
    }
    check(geoRedirector.seen.length >= 1, 'a first launch asks the location service pointed at a 302',
          `${geoRedirector.seen.length} request(s)`);
    check(geoElsewhere.seen.length === 0, 'and the address it redirects to is never asked',
          geoElsewhere.seen.map((r) => `${r.method} ${r.path}`).join(' | '));
    check(geoLines.some((t) => /trying to get country code : redirect not followed/.test(t)),
          'and the page says the lookup failed as a redirect not followed',
          geoLines.filter((t) => /country code/.test(t)).slice(0, 2).join(' | '));

    check(errors.length === 0, 'the page reported no errors', errors.slice(0, 5).join(' | '));
  } finally {
    for (const l of listeners) await l.close().catch(() => {});
    for (const c of collectors) await c.stop().catch(() => {});
    await close();
  }
  return failures === 0 ? 0 : 1;
}

main().then((code) => {
  console.log(code === 0 ? 'browser test: passed' : `browser test: ${failures} check(s) failed`);
  process.exit(code);
}, (e) => { console.error('browser test: ' + (e && e.stack || e)); process.exit(1); });
