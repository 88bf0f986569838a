// The boot benchmark's view of the browser shell's first frames: a Chromium
// timeline trace of one start, summed up as where the main thread's long
// tasks spend their time (self time per trace event), each style recalc and
// layout with its element counts, the paints, and the selectors that cost
// the most in style recalcs. Times are from the page's rows-committed mark.
import type { Browser, Page } from 'playwright-core';

const CATEGORIES = [
  'devtools.timeline',
  'disabled-by-default-devtools.timeline',
  'toplevel',
  'blink',
  'blink.user_timing',
  'v8.execute',
  'loading',
];
/** Chromium's selector statistics of each style recalc: costly to collect, so traced in a start of their own. */
const SELECTOR_CATEGORY = 'disabled-by-default-blink.debug';
const LONG_TASK_US = 50_000;
const SHOWN_STEP_US = 5_000;
const TOP_NAMES = 8;
const TOP_SELECTORS = 12;
/** How far past the rows' commit the trace is read: a second layout from the fonts would fall in it. */
const AFTER_COMMIT_US = 1_500_000;

interface TraceEvent {
  name: string;
  ph: string;
  ts: number;
  dur?: number;
  pid: number;
  tid: number;
  args?: Record<string, unknown>;
}

/** Starts tracing `page`'s timeline in `browser`, with the selector statistics when `selectors`; stop with `browser.stopTracing()`. */
export async function startTrace(browser: Browser, page: Page, selectors: boolean): Promise<void> {
  await browser.startTracing(page, { categories: selectors ? [...CATEGORIES, SELECTOR_CATEGORY] : CATEGORIES });
}

/** Complete events from B/E pairs and X events, per thread, their args merged. */
function completeEvents(events: TraceEvent[]): TraceEvent[] {
  const open = new Map<string, TraceEvent[]>();
  const done: TraceEvent[] = [];
  for (const event of [...events].sort((a, b) => a.ts - b.ts)) {
    if (event.ph === 'X') done.push(event);
    else if (event.ph === 'B') {
      const key = `${event.tid}:${event.name}`;
      open.set(key, [...(open.get(key) ?? []), { ...event, ph: 'X' }]);
    } else if (event.ph === 'E') {
      const begun = open.get(`${event.tid}:${event.name}`)?.pop();
      if (begun) done.push({ ...begun, dur: event.ts - begun.ts, args: { ...begun.args, ...event.args } });
    }
  }
  return done.filter((event) => (event.dur ?? 0) > 0).sort((a, b) => a.ts - b.ts || (b.dur ?? 0) - (a.dur ?? 0));
}

/** Self time per event name inside `task` (µs): each event's time less that of the events inside it. */
function selfTimes(task: TraceEvent, inside: TraceEvent[]): Map<string, number> {
  const self = new Map<string, number>();
  const stack: TraceEvent[] = [];
  const add = (event: TraceEvent, us: number) => self.set(event.name, (self.get(event.name) ?? 0) + us);
  for (const event of [task, ...inside]) {
    while (stack.length > 0 && stack[stack.length - 1].ts + stack[stack.length - 1].dur! <= event.ts) stack.pop();
    const parent = stack[stack.length - 1];
    if (parent) add(parent, -Math.min(event.dur!, parent.ts + parent.dur! - event.ts));
    add(event, event.dur!);
    stack.push(event);
  }
  return self;
}

const ms = (us: number) => (us / 1000).toFixed(1);

function counts(event: TraceEvent): string {
  const args = event.args ?? {};
  if (event.name === 'UpdateLayoutTree') return `${args.elementCount ?? '?'} elements`;
  const begin = (args.beginData ?? {}) as { dirtyObjects?: number; totalObjects?: number };
  if (event.name === 'Layout') return `${begin.dirtyObjects ?? '?'} of ${begin.totalObjects ?? '?'} objects dirty`;
  return '';
}

interface SelectorTiming {
  selector: string;
  'elapsed (us)': number;
  match_attempts: number;
  match_count: number;
}

/** The trace's events and its page's main thread, with the rows' commit there; null when the trace lacks them. */
function readTrace(trace: Buffer): { all: TraceEvent[]; main: number; committed: TraceEvent } | null {
  const parsed = JSON.parse(trace.toString('utf8')) as { traceEvents?: TraceEvent[] } | TraceEvent[];
  const all = Array.isArray(parsed) ? parsed : parsed.traceEvents ?? [];
  // The page's main thread is the renderer main thread that marked the rows' commit.
  const committed = all.find((event) => event.name === 'start:rows-committed');
  const main = all.find((event) => event.ph === 'M' && event.name === 'thread_name' && event.args?.name === 'CrRendererMain' && event.tid === committed?.tid);
  return committed && main ? { all, main: main.tid, committed } : null;
}

/** Where the main thread's time goes around the first frames, as printable lines. */
export function phaseLines(trace: Buffer): string[] {
  const read = readTrace(trace);
  if (!read) return ['trace: no renderer main thread with the rows-committed mark'];
  const { all, main, committed } = read;
  const at = (event: TraceEvent) => `${event.ts - committed.ts >= 0 ? '+' : ''}${ms(event.ts - committed.ts)}`;
  const shown = completeEvents(all.filter((event) => event.tid === main && event.ts < committed.ts + AFTER_COMMIT_US));
  const lines = ['trace of one more start (ms from rows committed):'];

  for (const task of shown.filter((event) => event.name === 'RunTask' && event.dur! > LONG_TASK_US)) {
    const inside = shown.filter((event) => event !== task && event.ts >= task.ts && event.ts < task.ts + task.dur!);
    const top = [...selfTimes(task, inside)].sort((a, b) => b[1] - a[1]).slice(0, TOP_NAMES);
    lines.push(`  long task at ${at(task)}, ${ms(task.dur!)}: ${top.map(([name, us]) => `${name} ${ms(us)}`).join(', ')}`);
  }
  lines.push('  style recalcs, layouts and paints over 5 ms:');
  for (const event of shown.filter((e) => ['UpdateLayoutTree', 'Layout', 'Paint', 'PrePaint', 'Layerize'].includes(e.name) && e.dur! > SHOWN_STEP_US)) {
    lines.push(`    ${at(event)} ${event.name} ${ms(event.dur!)} ${counts(event)}`);
  }
  const layouts = shown.filter((event) => event.name === 'Layout');
  lines.push(`  layouts: ${layouts.length}, ${ms(layouts.reduce((sum, event) => sum + event.dur!, 0))} ms in all`);
  return lines;
}

/** The selectors that cost the most over the style recalcs of a trace taken with the selector statistics, as printable lines. */
export function selectorLines(trace: Buffer): string[] {
  const read = readTrace(trace);
  const selectors = new Map<string, SelectorTiming>();
  for (const event of read?.all.filter((e) => e.name === 'SelectorStats' && e.tid === read.main) ?? []) {
    const timings = ((event.args?.selector_stats ?? {}) as { selector_timings?: SelectorTiming[] }).selector_timings ?? [];
    for (const timing of timings) {
      const sum = selectors.get(timing.selector) ?? { selector: timing.selector, 'elapsed (us)': 0, match_attempts: 0, match_count: 0 };
      selectors.set(timing.selector, {
        selector: timing.selector,
        'elapsed (us)': sum['elapsed (us)'] + timing['elapsed (us)'],
        match_attempts: sum.match_attempts + timing.match_attempts,
        match_count: sum.match_count + timing.match_count,
      });
    }
  }
  if (selectors.size === 0) return ['selector statistics: none in the trace'];
  const total = [...selectors.values()].reduce((sum, timing) => sum + timing['elapsed (us)'], 0);
  return [
    `selector matching over the style recalcs of one more start: ${ms(total)} ms in all`,
    '  costliest selectors (ms, match attempts, matches):',
    ...[...selectors.values()]
      .sort((a, b) => b['elapsed (us)'] - a['elapsed (us)'])
      .slice(0, TOP_SELECTORS)
      .map((timing) => `    ${ms(timing['elapsed (us)']).padStart(6)}  ${timing.match_attempts} ${timing.match_count}  ${timing.selector}`),
  ];
}
