import { brandMarkDots } from './brandMarkDots';

const FILL = { ok: 'var(--ok)', accent: 'var(--accent)', bad: 'var(--bad)' } as const;

/** The application's mark at the given pixel size. */
export function BrandMark({ size }: { size: number }) {
  return (
    <svg className="kit-brand-mark" width={size} height={size} viewBox="0 0 100 100" aria-hidden="true">
      {brandMarkDots(size).map((dot, index) =>
        dot.kind === 'ring' ? (
          <circle key={index} cx={dot.cx} cy={dot.cy} r={dot.r} fill="none" strokeWidth={dot.stroke} style={{ stroke: 'var(--mark-ring)' }} />
        ) : (
          <circle key={index} cx={dot.cx} cy={dot.cy} r={dot.r} style={{ fill: FILL[dot.kind] }} />
        ),
      )}
    </svg>
  );
}
