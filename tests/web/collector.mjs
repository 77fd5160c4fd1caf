// The native tracking collector (`popworks collector`) for the browser test: started on a free
// loopback port with a given secret, in a data folder of its own; stop() ends it as Ctrl-C would
// and returns its own count of accepted and refused requests. The events it accepted are read
// from its JSON-lines file.
import {spawn} from 'node:child_process';
import {existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

// Every accepted event's name (evt), in the order the collector kept them.
function acceptedEvents(out) {
  if (!existsSync(out)) return [];
  return readFileSync(out, 'utf8').split('\n').filter(Boolean).flatMap((line) => JSON.parse(line).metrics.map((m) => m.evt));
}

export async function startCollector(popworks, secret) {
  const dir = mkdtempSync(join(tmpdir(), 'pw-collector-'));
  const secretFile = join(dir, 'secret');
  const out = join(dir, 'accepted.jsonl');
  writeFileSync(secretFile, secret + '\n', {mode: 0o600});
  const child = spawn(popworks, ['--data-dir', dir, '--log-level', 'error', 'collector', '--port', '0',
                                 '--secret-file', secretFile, '--out', out], {stdio: ['ignore', 'pipe', 'pipe']});
  let stdout = '', stderr = '';
  child.stdout.on('data', (d) => { stdout += d; });
  child.stderr.on('data', (d) => { stderr += d; });
  const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve({code, signal})));
  const port = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('the collector did not start: ' + stderr)), 10000);
    const look = () => {
      const m = /collector listening on http:\/\/127\.0\.0\.1:(\d+)\//.exec(stdout);
      if (m) { clearTimeout(timer); resolve(Number(m[1])); }
    };
    child.stdout.on('data', look);
    exited.then(() => { clearTimeout(timer); reject(new Error('the collector ended at start: ' + stderr)); });
  });
  return {
    host: `http://127.0.0.1:${port}`,
    events: () => acceptedEvents(out),
    // Its counts and the events it kept, once it has ended.
    stop: async () => {
      child.kill('SIGTERM');
      const end = await exited;
      const events = acceptedEvents(out);
      rmSync(dir, {recursive: true, force: true});
      const m = /collector stopped: (\d+) accepted, (\d+) refused/.exec(stdout);
      if (!m) throw new Error(`the collector did not report its counts (${JSON.stringify(end)}): ${stderr}`);
      return {accepted: Number(m[1]), refused: Number(m[2]), events};
    },
  };
}
