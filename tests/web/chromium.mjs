// Headless Chromium for the browser build's test and figures: the system's Chromium (PW_CHROMIUM,
// else `chromium` on PATH) through puppeteer-core, which downloads nothing; a fresh profile each
// launch (removed on close), nothing running in the background, WebGL 2 on the software renderer.
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {execFileSync} from 'node:child_process';
import puppeteer from 'puppeteer-core';

export function findChromium() {
  if (process.env.PW_CHROMIUM) return process.env.PW_CHROMIUM;
  try { return execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim(); } catch { return ''; }
}

// Returns {browser, close}; close() also removes the profile.
export async function launchChromium(width, height) {
  const executablePath = findChromium();
  if (!executablePath) throw new Error('no chromium (install Debian\'s chromium or set PW_CHROMIUM)');
  const profile = mkdtempSync(join(tmpdir(), 'pw-chromium-'));
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                `--window-size=${width},${height}`];
  // Chromium's sandbox cannot start as root; only then is it turned off.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath, headless: true, userDataDir: profile, args});
  return {browser, close: async () => { await browser.close(); rmSync(profile, {recursive: true, force: true}); }};
}

// The page's test hooks (app/web/web_probe.cpp), asked through `pwTest`, which openPage installs
// in every document of the page before the page's own scripts. Its answers never throw: puppeteer's
// polling wait gives up polling for good when the first evaluation of its predicate throws, and
// then only ends at its timeout. Between the page's script and its WebAssembly module (compiled
// meanwhile, slowly on a loaded machine) the module's exports exist as wrappers that throw, so a
// wait for frames begun in that window waited out its 90 s beside a running game.
function installPageHooks() {
  const ready = () => typeof Module !== 'undefined' && Module.calledRun === true;
  const ask = (what, fallback) => {
    if (!ready()) return fallback;
    try { return JSON.parse(UTF8ToString(what())); } catch (e) { return {...fallback, error: String(e)}; }
  };
  window.pwTest = {
    ready,
    status: () => ask(() => Module._pw_status(), {running: false}),
    probe: (name) => ask(() => Module.ccall('pw_probe', 'number', ['string'], [name]), {found: false}),
  };
}

// A new tab of the browser with the page's hooks installed.
export async function openPage(browser) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(installPageHooks);
  return page;
}

export const status = (page) => page.evaluate(() => pwTest.status());
export const probe = (page, name) => page.evaluate((n) => pwTest.probe(n), name);
// The engine's frames, catch-up frames included (the peak scene's warm-up counts those).
export async function waitForEngineFrames(page, frames, timeout = 90000) {
  await page.waitForFunction((n) => typeof pwTest !== 'undefined' && pwTest.status().engineFrames >= n,
                             {timeout, polling: 100}, frames);
}
export async function waitForFrames(page, frames, timeout = 90000) {
  try {
    await page.waitForFunction((n) => typeof pwTest !== 'undefined' && pwTest.status().frames >= n,
                               {timeout, polling: 100}, frames);
  } catch (e) {
    // Say how far the page got: still loading, stopped with a message, or running slowly.
    const where = await page.evaluate(() => JSON.stringify({
      status: document.getElementById('status') && document.getElementById('status').textContent,
      running: typeof pwTest !== 'undefined' ? pwTest.status() : null,
      runDependencies: typeof runDependencies !== 'undefined' ? runDependencies : null,
    })).catch(() => 'the page cannot be asked');
    throw new Error(`no ${frames} frames within ${timeout / 1000} s: ${where}`);
  }
}
