// The ring-and-dot radio mark of choice lists.
export function RadioGlyph({ checked }: { checked: boolean }) {
  return <span className={`kit-radio${checked ? ' is-checked' : ''}`} aria-hidden="true" />;
}
