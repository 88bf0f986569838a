import { translate } from '../i18n';
import { MainWindowUsage } from '../usage/MainWindowUsage';
import type { SideMode } from './windowKind';

// Minimal roots of the two windows until their own screens exist.

const placeholderStyle = { color: '#ecebe6', fontFamily: 'Montserrat, sans-serif', padding: '48px 24px' };

export function MainApp() {
  return (
    <main style={placeholderStyle}>
      <h1>Quillmar</h1>
      <MainWindowUsage />
    </main>
  );
}

export function SideWindowApp({ mode }: { mode: SideMode }) {
  return (
    <main style={placeholderStyle}>
      <h1>{mode === 'fill' ? translate('Fill') : translate('Focus')}</h1>
    </main>
  );
}
