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

// The page's test hooks (app/web/web_probe.cpp).
export const status = (page) => page.evaluate(() => JSON.parse(UTF8ToString(Module._pw_status())));
export const probe = (page, name) =>
  page.evaluate((n) => JSON.parse(UTF8ToString(Module.ccall('pw_probe', 'number', ['string'], [n]))), name);
export async function waitForFrames(page, frames, timeout = 90000) {
  try {
    await page.waitForFunction((n) => typeof Module !== 'undefined' && Module._pw_status &&
      JSON.parse(UTF8ToString(Module._pw_status())).frames >= n, {timeout, polling: 100}, frames);
  } catch (e) {
    // Say how far the page got: still loading, stopped with a message, or running slowly.
    const where = await page.evaluate(() => JSON.stringify({
      status: document.getElementById('status') && document.getElementById('status').textContent,
      running: typeof Module !== 'undefined' && Module._pw_status ? JSON.parse(UTF8ToString(Module._pw_status())) : null,
      runDependencies: typeof runDependencies !== 'undefined' ? runDependencies : null,
    })).catch(() => 'the page cannot be asked');
    throw new Error(`no ${frames} frames within ${timeout / 1000} s: ${where}`);
  }
}
