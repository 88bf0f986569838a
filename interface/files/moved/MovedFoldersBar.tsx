// The bar over the Library while tracks' folders are not where they were.
import { translate, uiLanguage } from '../../i18n';
import type { PlaceIndexOut } from '../../scan/records';
import { barContent } from './movedFoldersBar';
import type { MovedFolderSearch } from './useMovedFolderSearch';
import './movedFolders.css';

export interface MovedFoldersBarProps {
  lost: number;
  search: MovedFolderSearch;
  onFind(): void;
  onReview(indexes: PlaceIndexOut[], names: string[], where: string): void;
  onFindFiles(): void;
  onLater(): void;
}

export function MovedFoldersBar({ lost, search, onFind, onReview, onFindFiles, onLater }: MovedFoldersBarProps) {
  const content = barContent(lost, search);
  const review = () => {
    if (search.state === 'done') onReview(search.indexes, search.names, search.where);
  };
  return (
    <section className="moved-bar" role="region" aria-label={translate('Moved folders')}>
      <div className="moved-bar-text">
        <span className="moved-bar-main" aria-hidden="true">
          {content.main}
        </span>
        <span className="visually-hidden" role="status">
          {content.main}
        </span>
        {content.second && <span className="moved-bar-second">{content.second}</span>}
        {content.running && <span className="moved-bar-progress" role="progressbar" aria-label={content.main} />}
      </div>
      {content.action === 'review' && (
        <button type="button" className="kit-button is-accent" onClick={review}>
          {uiLanguage === 'ru' ? translate('Review moved folders') : translate('Review')}
        </button>
      )}
      {(content.action === 'find' || content.action === 'findFiles') && (
        <button type="button" className="kit-button is-accent" onClick={content.action === 'find' ? onFind : onFindFiles}>
          {translate('Find them')}
        </button>
      )}
      <button type="button" className="kit-button" onClick={onLater}>
        {translate('Later')}
      </button>
    </section>
  );
}
