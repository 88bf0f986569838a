import { describe, expect, it } from 'vitest';
import { checkImports, importedSpecifiers } from './check-imports.mjs';

const tree = (files: Record<string, string>) => new Map(Object.entries(files));

describe('the import check', () => {
  it('passes imports that point down or sideways, and leaves packages and files outside alone', () => {
    expect(
      checkImports(
        tree({
          'main/MainApp.tsx': "import { LibraryView } from '../library/LibraryView';\nimport { createRoot } from 'react-dom/client';",
          'library/LibraryView.tsx': "import { useShownView } from '../window/shownView';\nimport { MatrixCell } from '../matrix/MatrixCell';",
          'matrix/MatrixCell.tsx': "import services from '../../configuration/services.json';\nimport './matrix.css';",
          'window/shownView.ts': "import type { CatalogTrack } from '../store/catalog/catalogTypes';",
          'store/catalog/catalogTypes.ts': '',
          'main.tsx': "import { MainApp } from './main/MainApp';",
        }),
      ),
    ).toEqual([]);
  });

  it.each([
    ['a value import', "import { MainApp } from '../main/MainApp';"],
    ['a type-only import', "import type { MainApp } from '../main/MainApp';"],
    ['a re-export', "export { MainApp } from '../main/MainApp';"],
    ['a lazy import', "const app = () => import('../main/MainApp');"],
    ['an import over several lines', "import {\n  MainApp,\n} from '../main/MainApp';"],
  ])('catches an area reaching up to the window through %s', (_, line) => {
    expect(checkImports(tree({ 'card/TrackCard.tsx': line, 'main/MainApp.tsx': '' }))).toEqual([
      'upward: card/TrackCard.tsx (card, layer 5) imports main/MainApp.tsx (main, layer 6)',
    ]);
  });

  it('catches a circle, named in import order, within a folder and across layers', () => {
    expect(
      checkImports(
        tree({
          'card/TrackCard.tsx': "import { CardBody } from './CardBody';",
          'card/CardBody.tsx': "import { useCardEdits } from './useCardEdits';",
          'card/useCardEdits.ts': "import type { TrackCardProps } from './TrackCard';",
          'store/db/db.ts': "import { rows } from './columnRows';",
          'store/db/columnRows.ts': "import type { Row } from './db';",
          'kit/self.ts': "import { again } from './self';",
        }),
      ),
    ).toEqual([
      'circle: card/TrackCard.tsx -> card/CardBody.tsx -> card/useCardEdits.ts -> card/TrackCard.tsx',
      'circle: store/db/db.ts -> store/db/columnRows.ts -> store/db/db.ts',
      'circle: kit/self.ts -> kit/self.ts',
    ]);
  });

  it('asks for a layer for a folder the map does not know', () => {
    expect(checkImports(tree({ 'newarea/Thing.tsx': "import { x } from '../kit/x';", 'kit/x.ts': '' }))).toEqual([
      'unmapped: the folder "newarea" has no layer; add it to LAYERS in tools/check-imports.mjs',
    ]);
  });

  it('reads no import from comments or text', () => {
    const text = "// import { a } from '../main/a';\n/**\n * import { b } from '../main/b';\n */\nconst note = 'see import of x';";
    expect(importedSpecifiers(text)).toEqual([]);
  });
});
