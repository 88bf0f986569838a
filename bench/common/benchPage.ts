// The page side of a benchmark run by bench/common/chromium.mjs or, in the
// desktop shell, by desktopPage.mjs: the address's phase picks generating or
// measuring (the desktop page always measures), and the answer, or the
// failure as { error }, is left in window.__benchResult (and shown in #out
// when there is one); the desktop page logs it in pieces (the log keeps 600
// characters of a line) as "bench piece …" lines and a "bench result" line.
import { callCommand } from '../../interface/shell/host';
import { isDesktopShell } from '../../interface/shell/transport/desktop';
import { openCatalogDb } from '../../interface/store/db/catalogDb';
import { generateCatalog } from '../load/page/generate';

type BenchResult = Record<string, unknown>;

/** Fills the empty catalogue with the generated one; rejects when a write fails. */
export async function generateBenchCatalog(): Promise<BenchResult> {
  const started = performance.now();
  await generateCatalog(await openCatalogDb());
  return { generationMs: Math.round(performance.now() - started) };
}

const PIECE = 500;

async function logResult(text: string): Promise<void> {
  const log = (message: string) => callCommand('ui_log', { level: 'warn', message });
  for (let at = 0; at < text.length; at += PIECE) await log('bench piece ' + text.slice(at, at + PIECE));
  await log('bench result');
}

export function runBenchPage(measure: () => Promise<BenchResult>, generate: () => Promise<BenchResult> = generateBenchCatalog): void {
  const out = document.getElementById('out');
  const phase = new URLSearchParams(location.search).get('phase');
  const leave = (result: BenchResult, shown: string) => {
    if (out) out.textContent = shown;
    Object.assign(window, { __benchResult: result });
    if (isDesktopShell()) void logResult(JSON.stringify(result));
  };
  (phase === 'generate' ? generate() : measure()).then(
    (result) => leave(result, JSON.stringify(result, null, 2)),
    (error: unknown) => leave({ error: String(error) }, String(error)),
  );
}
