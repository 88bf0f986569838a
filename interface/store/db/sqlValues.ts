// What a statement binds and what a read row holds.
export type SqlValue = string | number | boolean | null;
export type Row = Record<string, unknown>;
