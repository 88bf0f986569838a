// The application's mark: a grid of status-like dots on a 100 x 100 view box.

export type MarkDotKind = 'ok' | 'accent' | 'bad' | 'ring';

export interface MarkDot {
  cx: number;
  cy: number;
  r: number;
  kind: MarkDotKind;
  /** The stroke width of a ring; 0 for filled dots. */
  stroke: number;
}

const SMALL: MarkDotKind[][] = [
  ['ok', 'accent'],
  ['ok', 'ring'],
];
const LARGE: MarkDotKind[][] = [
  ['ok', 'ok', 'ring'],
  ['accent', 'ok', 'ok'],
  ['ok', 'ring', 'bad'],
];

/** 2 x 2 dots at 32 px or less, else 3 x 3. */
export function brandMarkDots(size: number): MarkDot[] {
  const small = size <= 32;
  const grid = small ? SMALL : LARGE;
  const cell = 100 / grid.length;
  const radius = cell * (small ? 0.38 : 0.36);
  const ringStroke = small ? 4 : 3.2;
  return grid.flatMap((row, y) =>
    row.map((kind, x) => ({
      cx: cell * (x + 0.5),
      cy: cell * (y + 0.5),
      r: kind === 'ring' ? radius - ringStroke / 2 : radius,
      kind,
      stroke: kind === 'ring' ? ringStroke : 0,
    })),
  );
}
