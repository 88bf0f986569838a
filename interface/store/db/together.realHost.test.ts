// Statements sent together against a real host: what lands when one of them is refused.
import { describe, expect, it } from 'vitest';
import { useCatalogSuite } from '../testing/catalogFixture';
import { executeInTurn, executeTogether, type Statement } from './together';

const suite = useCatalogSuite();

const tag = (id: string, name = id): Statement => ({ sql: 'INSERT INTO tags (id, name) VALUES (?, ?)', values: [id, name] });
// Refused by the tags' unique names once "a" is in.
const refused = tag('again', 'a');

async function tagIds(): Promise<string[]> {
  return (await suite.db.select('SELECT id FROM tags ORDER BY rowid')).map((row) => String(row.id));
}

describe('executeInTurn', () => {
  it.each([
    ['every group lands', [[tag('a')], [tag('b'), tag('c')]], ['a', 'b', 'c'], false],
    ['a refused group goes back whole and the groups after it never run', [[tag('a')], [tag('b'), refused], [tag('c')]], ['a'], true],
    ['a refused single statement keeps the groups before it', [[tag('a'), tag('b')], [refused], [tag('c')]], ['a', 'b'], true],
    ['empty groups are passed over', [[], [tag('a')], []], ['a'], false],
  ] as const)('%s', async (_, groups, landed, rejects) => {
    const running = executeInTurn(suite.db, groups);
    if (rejects) await expect(running).rejects.toBeTruthy();
    else await running;
    expect(await tagIds()).toEqual(landed);
  });

  it('writes nothing of a refused transaction sent together', async () => {
    await expect(executeTogether(suite.db, [tag('a'), tag('b'), refused])).rejects.toBeTruthy();
    expect(await tagIds()).toEqual([]);
  });
});
