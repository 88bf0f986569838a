// A key combination as key caps: "Ctrl" + "Shift" + "Z".
import { comboDisplayParts } from './keyText';

const ARROW_TURNS: Record<string, number> = { '→': 0, '↓': 90, '←': 180, '↑': 270 };

export function KeyCombo({ combo }: { combo: string }) {
  const parts = comboDisplayParts(combo);
  return (
    <span className="kit-keys" aria-label={parts.join(' + ')}>
      {parts.map((part, index) => (
        <span key={index} className="kit-keys-part" aria-hidden="true">
          {index > 0 && <span className="kit-keys-plus">+</span>}
          <kbd className="kit-key">
            {part in ARROW_TURNS ? (
              <span className="kit-key-arrow" style={{ transform: `rotate(${ARROW_TURNS[part]}deg)` }}>
                →
              </span>
            ) : (
              part
            )}
          </kbd>
        </span>
      ))}
    </span>
  );
}
