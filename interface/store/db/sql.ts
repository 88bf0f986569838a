// Small pieces every catalogue statement of the data layer shares.
import type { SqlValue } from './sqlValues';

/** "?, ?, ?" for an IN list of `count` bound values. */
export function placeholders(count: number): string {
  return Array.from({ length: count }, () => '?').join(', ');
}

/** A new row id: a random UUID in the 36-character dashed form. */
export function newId(): string {
  return crypto.randomUUID();
}

/**
 * SQL making a new row id inside a statement, for rows a statement makes from
 * a set (their ids then need not cross the bridge): a random UUID in
 * `newId`'s dashed form (version 4).
 */
export const NEW_ID_SQL =
  "lower(printf('%s-%s-4%s-%s%s-%s', hex(randomblob(4)), hex(randomblob(2)), substr(hex(randomblob(2)), 2), " +
  "substr('89ab', 1 + (random() & 3), 1), substr(hex(randomblob(2)), 2), hex(randomblob(6))))";

/** "column IN (…)" over one bound value, a JSON list: no limit on its length. */
export function inJsonList(column: string): string {
  return `${column} IN (SELECT value FROM json_each(?))`;
}

/** Booleans travel as 1 and 0. */
export function flag(on: boolean): number {
  return on ? 1 : 0;
}

/** Splits `items` into runs of at most `size`. */
export function chunks<T>(items: readonly T[], size: number): T[][] {
  const runs: T[][] = [];
  for (let at = 0; at < items.length; at += size) runs.push(items.slice(at, at + size));
  return runs;
}

/** The trimmed text, or null when nothing is left. */
export function trimmedOrNull(text: string | null | undefined): string | null {
  const trimmed = (text ?? '').trim();
  return trimmed === '' ? null : trimmed;
}

/** A column value read back as text or null. */
export function textOrNull(value: unknown): string | null {
  return value === null || value === undefined ? null : String(value);
}

/** A column value read back as a number or null. */
export function numberOrNull(value: unknown): number | null {
  return value === null || value === undefined ? null : Number(value);
}

export type { SqlValue };
