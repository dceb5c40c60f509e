// The Chromium the browser tests drive: $STRUT_CHROMIUM, or the one on PATH. Nothing is
// downloaded.
import { execFileSync } from 'node:child_process';

export function findChromium() {
  if (process.env.STRUT_CHROMIUM) return process.env.STRUT_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (set STRUT_CHROMIUM to its path)');
}
