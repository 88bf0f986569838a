import { translate } from '../i18n';
import type { SideMode } from './windowKind';

// The side window's minimal root until its own screen exists.

const placeholderStyle = { color: '#ecebe6', fontFamily: 'Montserrat, sans-serif', padding: '48px 24px' };

export function SideWindowApp({ mode }: { mode: SideMode }) {
  return (
    <main style={placeholderStyle}>
      <h1>{mode === 'fill' ? translate('Fill') : translate('Focus')}</h1>
    </main>
  );
}
