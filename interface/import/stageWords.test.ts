import { describe, expect, it } from 'vitest';
import { boardStageByName, exactStageWord, isStageColumn, resolveStage, stageFromWord, stageOfCell } from './stageWords';

const stages = ['Idea', 'Mix', 'Mastering  '];

describe('stage words', () => {
  it.each([
    ['In progress', 'in_progress', 'in_progress'],
    ['in_progress', 'in_progress', 'in_progress'],
    ['Work-in--progress', 'in_progress', null],
    ['WIP', 'in_progress', null],
    ['не готово', 'in_progress', null],
    ['catalog', 'catalog', 'catalog'],
    ['done', 'catalog', null],
    ['whatever', 'catalog', null],
    ['', 'catalog', null],
  ])('%s: %s, exactly %s', (text, stage, exact) => {
    expect(stageFromWord(text)).toBe(stage);
    expect(exactStageWord(text)).toBe(exact);
  });

  it.each([
    ['mix', 'Mix'],
    ['Сведение', 'Mix'],
    ['mastering', 'Mastering  '],
    ['Master', null],
    ['', null],
  ])('board stage named %s: %s', (text, name) => {
    expect(boardStageByName(text, stages)).toBe(name);
  });

  it.each([
    ['Mix', { stage: 'in_progress', boardStage: 'Mix' }],
    ['Идея', { stage: 'in_progress', boardStage: 'Idea' }],
    ['demo', { stage: 'in_progress', boardStage: null }],
    ['finished', { stage: 'catalog', boardStage: null }],
  ])('stageOfCell %s', (text, found) => {
    expect(stageOfCell(text, stages)).toEqual(found);
  });
});

describe('resolveStage', () => {
  it.each([
    ['', 'done', { stage: 'catalog', boardStage: null }, 'a stage cell done puts it in the catalogue'],
    ['', 'Mix', { stage: 'in_progress', boardStage: 'Mix' }, 'a board stage in the stage cell'],
    ['', '', { stage: 'catalog', boardStage: null }, 'nothing said'],
    ['Mix', '', { stage: 'in_progress', boardStage: 'Mix' }, 'an existing board stage'],
    ['Mix', 'done', { stage: 'catalog', boardStage: 'Mix' }, 'an existing board stage under a done stage cell'],
    ['in progress', 'done', { stage: 'catalog', boardStage: null }, 'exactly in progress keeps the decided stage'],
    ['in progress', '', { stage: 'in_progress', boardStage: null }, 'exactly in progress'],
    ['catalog', 'wip', { stage: 'catalog', boardStage: null }, 'exactly catalog'],
    ['Released', '', { stage: 'catalog', boardStage: null }, 'a done word'],
    ['Released', 'wip', { stage: 'in_progress', boardStage: 'Released' }, 'a done word while in progress names a stage'],
    ['Vocals', '', { stage: 'in_progress', boardStage: 'Vocals' }, 'an unknown name asks for a new stage'],
    ['Vocals', 'finished', { stage: 'catalog', boardStage: 'Vocals' }, 'an unknown name under a done stage cell'],
  ])('board %j, stage %j (%s)', (boardCell, stageCell, resolved, _reason) => {
    expect(resolveStage(boardCell, stageCell, stages)).toEqual(resolved);
  });
});

describe('isStageColumn', () => {
  it.each([
    ['status', ['wip', 'done', 'wip'], true, 'in-progress words mixed with done words'],
    ['state', ['demo', 'whatever'], true, 'in-progress words mixed with other words'],
    ['status', ['wip', 'demo'], false, 'only in-progress words'],
    ['progress', ['Mix', 'Idea', 'done', 'Mix', 'done'], true, 'board stage names and done words'],
    ['статус', ['done', 'done'], false, 'no board stage name'],
    ['status', ['Mix', 'live', 'live', 'yes', 'Mix'], false, 'under 80 % stage words'],
    ['stage', ['wip', 'done'], false, 'another header'],
    ['status', [], false, 'no values'],
  ])('%s %j: %s (%s)', (header, values, stage) => {
    expect(isStageColumn(header, values, stages)).toBe(stage);
  });
});
