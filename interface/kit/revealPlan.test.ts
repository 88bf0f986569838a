import { describe, expect, it } from 'vitest';
import { planReveal } from './revealPlan';

describe('revealing the first match', () => {
  it.each([
    ['no scroller', 900, null, { scrollTo: null, delayMs: 40 }],
    ['already in view', 100, { scrollTop: 0, clientHeight: 600 }, { scrollTo: null, delayMs: 40 }],
    ['just under the top edge', 8, { scrollTop: 50, clientHeight: 600 }, { scrollTo: null, delayMs: 40 }],
    ['under the bottom margin', 570, { scrollTop: 0, clientHeight: 600 }, { scrollTo: 370, delayMs: 340 }],
    ['above the view', -300, { scrollTop: 500, clientHeight: 600 }, { scrollTo: 0, delayMs: 340 }],
  ])('%s', (_case, top, scroller, plan) => {
    expect(planReveal(top, scroller)).toEqual(plan);
  });
});
