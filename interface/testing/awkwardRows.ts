// Rows whose texts have broken transports before: quotes, backslashes, line
// and paragraph separators, NUL, markup and bytes that are not UTF-8. Shared
// by the suites that check answers arrive unchanged in both shells.

export const AWKWARD_TEXTS: readonly string[] = [
  'she said "hi"',
  'back\\slash \\u0041 \\',
  'line\u2028separator',
  'paragraph\u2029separator',
  'nul\u0000inside',
  '</script><!-- ${x} `tick`',
  "it's",
  'tab\tnew\nline\rreturn',
  'ноты 🎵 e\u0301',
  '',
];

/** Statements that make table "awkward" (n, t): one row per text above, then invalid UTF-8 and a null. */
export function awkwardTableStatements(): { query: string; values: (string | number | null)[] }[] {
  return [
    { query: 'DROP TABLE IF EXISTS awkward', values: [] },
    { query: 'CREATE TABLE awkward (n INTEGER PRIMARY KEY, t TEXT, r REAL)', values: [] },
    ...AWKWARD_TEXTS.map((text, n) => ({ query: 'INSERT INTO awkward (n, t, r) VALUES (?, ?, ?)', values: [n, text, n + 0.5] })),
    // Bytes 0xFF and a cut two-byte sequence: stored as they came, answered replaced.
    { query: "INSERT INTO awkward (n, t, r) VALUES (100, CAST(X'61FF62C3' AS TEXT), -1e300)", values: [] },
    { query: 'INSERT INTO awkward (n, t, r) VALUES (101, NULL, NULL)', values: [] },
  ];
}

/** Every awkward row. */
export const SMALL_AWKWARD_QUERY = 'SELECT n, t, r FROM awkward ORDER BY n';

/** The awkward rows `copies` times over (copies x 12 rows; 40,000 copies is about 20 MB of JSON). */
export function largeAwkwardQuery(copies: number): string {
  return (
    `WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i < ${copies - 1}) ` +
    'SELECT k.i AS copy, a.n, a.t, a.r FROM k, awkward a ORDER BY k.i, a.n'
  );
}
