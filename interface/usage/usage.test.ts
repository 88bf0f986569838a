import { describe, expect, it } from 'vitest';
import { shouldAskUsageConsent } from './consentQuestion';
import { diagnosticsSummary, feedbackFormUrl, hasFeedbackForm, systemName } from './feedback';
import { sizeBucket } from './sizeBucket';
import { newInstallId, type UsageView } from './usageCommands';
import { buildUsageReport, isUsageDue } from './usageReport';

const view: UsageView = {
  consent: true,
  asked_at: '2026-03-15',
  install_id: 'abc',
  last_sent: null,
  queued: 0,
  os: 'linux',
  arch: 'x86_64',
};

describe('sizeBucket', () => {
  it.each([
    [-3, '0'],
    [0, '0'],
    [1, '1-75'],
    [75, '1-75'],
    [76, '76-300'],
    [300, '76-300'],
    [301, '301-1000'],
    [1000, '301-1000'],
    [1001, '1000+'],
  ])('%i tracks → %s', (count, bucket) => expect(sizeBucket(count)).toBe(bucket));
});

describe('install ids and the question', () => {
  it('makes 32 lower-case hex digits, different each time', () => {
    const ids = new Set(Array.from({ length: 20 }, newInstallId));
    expect(ids.size).toBe(20);
    for (const id of ids) expect(id).toMatch(/^[0-9a-f]{32}$/);
  });

  it.each([
    [null, false],
    [{ ...view, consent: null }, true],
    [{ ...view, consent: true }, false],
    [{ ...view, consent: false }, false],
  ])('asks for %j: %s', (answer, asks) => expect(shouldAskUsageConsent(answer)).toBe(asks));
});

describe('the report', () => {
  it.each([
    [null, 1_800_000_000, true],
    [1_800_000_000 - 86_400, 1_800_000_000, true],
    [1_800_000_000 - 86_399, 1_800_000_000, false],
    [1_800_000_000, 1_800_000_000, false],
  ])('last sent %s, now %i: due %s', (lastSent, now, due) =>
    expect(isUsageDue({ ...view, last_sent: lastSent }, now)).toBe(due),
  );

  it('holds its keys in order and the events as the host gave them', () => {
    const snapshot = { setup_done: true, days_used_7: 3, lists: 2, platforms: 5, tracks: '76-300' as const };
    const events = [{ n: 2, props: { mode: 'fill' }, name: 'side_window', day: '2026-03-15' }];
    const body = buildUsageReport(view, '1.3.3', snapshot, events);
    expect(body).toBe(
      '{"v":1,"install":"abc","version":"1.3.3","os":"linux","arch":"x86_64",' +
        '"snapshot":{"tracks":"76-300","platforms":5,"lists":2,"days_used_7":3,"setup_done":true},' +
        '"events":[{"day":"2026-03-15","name":"side_window","props":{"mode":"fill"},"n":2}]}',
    );
  });
});

describe('diagnosticsSummary', () => {
  const head = 'quillmar 1.3.3 (x86_64)\nLinux Debian\n';
  it.each([
    ['stops at the log section', `${head}\nlog: /x\n--- last 200 lines ---\nlines`, `${head}\nlog: /x`.trim()],
    ['takes the whole report without one', `  ${head}`, head.trim()],
    ['ignores a marker at the very start', '--- last 200 lines ---\nx', '--- last 200 lines ---\nx'],
  ])('%s', (_, report, summary) => expect(diagnosticsSummary(report)).toBe(summary));

  it('cuts a long head to 1,200 characters and says so', () => {
    const summary = diagnosticsSummary(`${'é'.repeat(5000)}\n--- last 200 lines ---\nx`);
    expect(summary).toBe(`${'é'.repeat(1200)}\n(cut)`);
    expect(diagnosticsSummary('😀'.repeat(10), 4)).toBe(`${'😀'.repeat(4)}\n(cut)`);
    expect(diagnosticsSummary('a'.repeat(1200))).toBe('a'.repeat(1200));
  });
});

describe('feedbackFormUrl', () => {
  it.each([
    ['https://form.example/f', '1.3.3', 'a b&c', 'https://form.example/f?version=1.3.3&system=Linux&summary=a+b%26c'],
    ['https://form.example/f?id=7', '1.3.3', undefined, 'https://form.example/f?id=7&version=1.3.3&system=Linux'],
    ['https://form.example/f', undefined, 'x', 'https://form.example/f?system=Linux&summary=x'],
  ])('%s with %s and %s', (form, version, summary, url) =>
    expect(feedbackFormUrl(version, summary, form, 'Linux x86_64')).toBe(url),
  );

  it.each([
    ['MacIntel', 'macOS'],
    ['Win32', 'Windows'],
    ['Linux x86_64', 'Linux'],
    ['', 'Linux'],
  ])('names %j %s', (platform, name) => expect(systemName(platform)).toBe(name));

  it('has a form only when an address is set', () => {
    expect(hasFeedbackForm('')).toBe(false);
    expect(hasFeedbackForm('https://form.example/f')).toBe(true);
    expect(hasFeedbackForm()).toBe(true);
  });
});
