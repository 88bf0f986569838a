// The catalogue the import window matches against, read once when it opens.
import { useEffect, useState } from 'react';
import type { CatalogDb } from '../store/db/catalogDb';
import { loadImportCatalog, type ImportCatalog } from './importCatalog';

/** Reads only. Null until read; a failed read leaves it null and answers the error's text. */
export function useImportCatalog(db: CatalogDb): { catalog: ImportCatalog | null; catalogError: string | null } {
  const [catalog, setCatalog] = useState<ImportCatalog | null>(null);
  const [catalogError, setCatalogError] = useState<string | null>(null);
  useEffect(() => {
    let live = true;
    loadImportCatalog(db)
      .then((read) => live && setCatalog(read))
      .catch((error: unknown) => live && setCatalogError(error instanceof Error ? error.message : String(error)));
    return () => {
      live = false;
    };
  }, [db]);
  return { catalog, catalogError };
}
