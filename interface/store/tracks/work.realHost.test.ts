// A track's to-dos and fix notes against a real host.
import { describe, expect, it } from 'vitest';
import { createTrack } from './tracks';
import { loadTrackTouchedAt, setTouchedAt } from './touched';
import { addFixNote, addTodo, applyTemplate, deleteTodo, editTodo, loadTrackWork, reorderTodos, setTodoDone, updateFixNote } from './work';
import { useCatalogSuite } from '../testing/catalogFixture';

const suite = useCatalogSuite();

describe('to-dos', () => {
  it('adds one-line texts at the end, edits, ticks, reorders and deletes, stamping the track', async () => {
    const { db } = suite;
    const trackId = await createTrack(db, { title: 'Song', stage: 'in_progress' });
    expect(await addTodo(db, trackId, '  ')).toBeNull();
    const a = (await addTodo(db, trackId, 'Bass\n  too loud '))!;
    const b = (await addTodo(db, trackId, 'Drums'))!;
    const c = (await addTodo(db, trackId, 'Vocals'))!;
    let todos = (await loadTrackWork(db, trackId)).todos;
    expect(todos.map((todo) => [todo.text, todo.sortOrder])).toEqual([['Bass too loud', 1], ['Drums', 2], ['Vocals', 3]]);

    await setTouchedAt(db, trackId, '2000-01-01 00:00:00');
    await setTodoDone(db, b, true);
    expect(await loadTrackTouchedAt(db, trackId)).not.toBe('2000-01-01 00:00:00');

    await reorderTodos(db, trackId, [c, 'elsewhere', c, a]);
    todos = (await loadTrackWork(db, trackId)).todos;
    expect(todos.map((todo) => [todo.id, todo.sortOrder, todo.done])).toEqual([[c, 1, false], [a, 2, false], [b, 3, true]]);

    await editTodo(db, a, ' ');
    await deleteTodo(db, c);
    expect((await loadTrackWork(db, trackId)).todos.map((todo) => todo.text)).toEqual(['Drums']);
  });

  it('a template applied twice adds its texts once', async () => {
    const { db } = suite;
    const trackId = await createTrack(db, { title: 'Song', stage: 'in_progress' });
    await addTodo(db, trackId, 'levels');
    const template = { id: 't', name: 'Mix checks', sortOrder: 1, items: ['Levels', 'Mix', 'mix', 'Loudness'].map((text, at) => ({ id: `i${at}`, text, sortOrder: at + 1 })) };
    expect(await applyTemplate(db, trackId, template)).toEqual({ added: 2, skipped: 1 });
    expect(await applyTemplate(db, trackId, template)).toEqual({ added: 0, skipped: 3 });
    expect((await loadTrackWork(db, trackId)).todos.map((todo) => todo.text)).toEqual(['levels', 'Mix', 'Loudness']);
  });
});

describe('fix notes', () => {
  it.each([
    { seconds: 72.9, text: 'Click', stored: 72 },
    { seconds: -1, text: 'Click', stored: null },
    { seconds: Number.NaN, text: 'Click', stored: null },
    { seconds: 5, text: '  ', stored: null },
  ])('at $seconds with "$text" stores $stored', async ({ seconds, text, stored }) => {
    const { db } = suite;
    const trackId = await createTrack(db, { title: 'Song', stage: 'in_progress' });
    const id = await addFixNote(db, trackId, seconds, text);
    const fixes = (await loadTrackWork(db, trackId)).fixes;
    expect(id === null).toBe(stored === null);
    expect(fixes.map((fix) => fix.atSec)).toEqual(stored === null ? [] : [stored]);
  });

  it('are read by time; an update changes what it names; an empty text deletes', async () => {
    const { db } = suite;
    const trackId = await createTrack(db, { title: 'Song', stage: 'in_progress' });
    const late = (await addFixNote(db, trackId, 200, 'Ending'))!;
    const early = (await addFixNote(db, trackId, 10, 'Intro'))!;
    await updateFixNote(db, late, { done: true, atSec: 3723 });
    let fixes = (await loadTrackWork(db, trackId)).fixes;
    expect(fixes.map((fix) => [fix.text, fix.atSec, fix.done])).toEqual([['Intro', 10, false], ['Ending', 3723, true]]);
    await updateFixNote(db, early, { text: '' });
    fixes = (await loadTrackWork(db, trackId)).fixes;
    expect(fixes.map((fix) => fix.id)).toEqual([late]);
  });
});
