// What replaces the whole window when the catalogue cannot be opened.
import { CatalogOpenErrorScreen } from '../../backups/CatalogOpenErrorScreen';

export function OpenFailureSlot({ message }: { message: string }) {
  return <CatalogOpenErrorScreen error={message} />;
}
