import { describe, expect, it } from 'vitest';
import { planCardMoves, type BoardColumnOrder } from './boardMoves';

const board: BoardColumnOrder[] = [
  { stageId: 'idea', ids: ['a', 'b', 'c'] },
  { stageId: 'mix', ids: ['d', 'e', 'f', 'g'] },
  { stageId: 'master', ids: [] },
];

describe('planCardMoves', () => {
  it.each([
    { what: 'next stage, to its end', ids: ['b'], mode: 'stage', dir: 1, plan: { groups: [{ ids: ['b'], stageId: 'mix', beforeId: null }], landed: 1, to: 'mix' } },
    { what: 'cards keep board order, not the order picked', ids: ['c', 'a'], mode: 'stage', dir: 1, plan: { groups: [{ ids: ['a', 'c'], stageId: 'mix', beforeId: null }], landed: 2, to: 'mix' } },
    { what: 'the first stage cannot go back', ids: ['a'], mode: 'stage', dir: -1, plan: null },
    {
      what: 'two stages, two targets',
      ids: ['a', 'e'],
      mode: 'stage',
      dir: 1,
      plan: {
        groups: [
          { ids: ['a'], stageId: 'mix', beforeId: null },
          { ids: ['e'], stageId: 'master', beforeId: null },
        ],
        landed: 2,
        to: null,
      },
    },
    { what: 'up lands before the card above', ids: ['f'], mode: 'card', dir: -1, plan: { groups: [{ ids: ['f'], stageId: 'mix', beforeId: 'e' }], landed: 1, to: 'mix' } },
    { what: 'the top card stays', ids: ['d'], mode: 'card', dir: -1, plan: null },
    { what: 'down lands after the card below', ids: ['d'], mode: 'card', dir: 1, plan: { groups: [{ ids: ['d'], stageId: 'mix', beforeId: 'f' }], landed: 1, to: 'mix' } },
    { what: 'down past the last other card goes to the end', ids: ['d', 'f'], mode: 'card', dir: 1, plan: { groups: [{ ids: ['d', 'f'], stageId: 'mix', beforeId: null }], landed: 2, to: 'mix' } },
    { what: 'the last card stays', ids: ['g'], mode: 'card', dir: 1, plan: null },
    { what: 'unknown ids move nothing', ids: ['zz'], mode: 'card', dir: 1, plan: null },
  ] as const)('$what', ({ ids, mode, dir, plan }) => {
    expect(planCardMoves(board, ids, mode, dir)).toEqual(plan);
  });
});
