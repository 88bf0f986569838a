// The page side of a benchmark run by bench/common/chromium.mjs: the address's
// phase picks generating or measuring, and the answer, or the failure as
// { error }, is left in window.__benchResult (and shown in #out when there is one).
import { openCatalogDb } from '../../interface/store/db/catalogDb';
import { generateCatalog } from '../load/page/generate';

type BenchResult = Record<string, unknown>;

/** Fills the empty catalogue with the generated one; rejects when a write fails. */
export async function generateBenchCatalog(): Promise<BenchResult> {
  const started = performance.now();
  await generateCatalog(await openCatalogDb());
  return { generationMs: Math.round(performance.now() - started) };
}

export function runBenchPage(measure: () => Promise<BenchResult>, generate: () => Promise<BenchResult> = generateBenchCatalog): void {
  const out = document.getElementById('out');
  const phase = new URLSearchParams(location.search).get('phase');
  const leave = (result: BenchResult, shown: string) => {
    if (out) out.textContent = shown;
    Object.assign(window, { __benchResult: result });
  };
  (phase === 'generate' ? generate() : measure()).then(
    (result) => leave(result, JSON.stringify(result, null, 2)),
    (error: unknown) => leave({ error: String(error) }, String(error)),
  );
}
