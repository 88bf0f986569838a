import { beforeEach, describe, expect, it, vi } from 'vitest';

// The breadcrumbs live for one page load: every test starts a fresh module.
async function freshBreadcrumbs() {
  vi.resetModules();
  return import('./breadcrumbs');
}

describe('breadcrumbs', () => {
  beforeEach(() => {
    vi.useFakeTimers({ now: new Date(2026, 2, 4, 9, 5, 7) });
    return () => vi.useRealTimers();
  });

  it('is empty with none', async () => {
    const { breadcrumbText } = await freshBreadcrumbs();
    expect(breadcrumbText()).toBe('');
  });

  it('keeps the last five, oldest first, each with its local time', async () => {
    const { addBreadcrumb, breadcrumbText } = await freshBreadcrumbs();
    for (const text of ['one', 'two', 'three', 'four', 'five', 'six']) {
      addBreadcrumb(text);
      vi.advanceTimersByTime(1000);
    }
    expect(breadcrumbText()).toBe('09:05:08 two · 09:05:09 three · 09:05:10 four · 09:05:11 five · 09:05:12 six');
  });
});
