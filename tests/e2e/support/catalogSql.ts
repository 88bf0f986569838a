// Statements on a suite's catalogue through the real host; a refused one fails the case.
import type { Page } from 'playwright-core';
import { expect } from 'vitest';
import { askInPage } from './pageSocket';

export const CATALOG_DB = 'sqlite:pemdro-tracks.db';

/** Runs the statements in order through the page's host connection. */
export async function sql(page: Page, ...statements: string[]): Promise<void> {
  const answers = await askInPage(page, statements.map((query) => ['plugin:sql|execute', { db: CATALOG_DB, query, values: [] }]));
  for (const answer of answers) expect(answer.err).toBeUndefined();
}

/** The rows a query answers, as objects keyed by column name. */
export async function select<T = Record<string, unknown>>(page: Page, query: string): Promise<T[]> {
  const [answer] = await askInPage(page, [['plugin:sql|select', { db: CATALOG_DB, query, values: [] }]]);
  expect(answer.err).toBeUndefined();
  return answer.ok as T[];
}

/** The value as an SQL text literal, its quotes doubled. */
export const sqlText = (value: string) => `'${value.replace(/'/g, "''")}'`;
