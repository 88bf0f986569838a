// The five platform statuses: their order, labels and style classes, and the
// status a plain click on a dot gives.
import { translate } from '../i18n';
import { TRACK_STATUSES, type TrackStatus } from '../store/catalog/catalogTypes';

export interface StatusInfo {
  value: TrackStatus;
  /** The label in the interface's language. */
  label: string;
  /** The English label, kept for logs and the sheets' own words. */
  english: string;
  /** The class that colours the status's pills and chips. */
  className: string;
}

/** The order of every list of statuses. */
export const statusCycle: readonly TrackStatus[] = TRACK_STATUSES;

const ENGLISH: Readonly<Record<TrackStatus, string>> = {
  uploaded: 'Live',
  not_uploaded: 'To upload',
  pending: 'Review',
  rejected: 'Reject',
  not_marked: 'Not marked',
};

const CLASS: Readonly<Record<TrackStatus, string>> = {
  uploaded: 'st-up',
  not_uploaded: 'st-todo',
  pending: 'st-pending',
  rejected: 'st-rej',
  not_marked: 'st-unk',
};

export function statusLabel(status: TrackStatus): string {
  switch (status) {
    case 'uploaded':
      return translate('Live');
    case 'not_uploaded':
      return translate('To upload');
    case 'pending':
      return translate('Review');
    case 'rejected':
      return translate('Reject');
    default:
      return translate('Not marked');
  }
}

export function statusInfo(status: TrackStatus): StatusInfo {
  return { value: status, label: statusLabel(status), english: ENGLISH[status], className: CLASS[status] };
}

/** A plain click: Live becomes To upload, everything else (a missing cell too) becomes Live. */
export function quickToggleStatus(current: TrackStatus | null | undefined): TrackStatus {
  return (current ?? 'not_marked') === 'uploaded' ? 'not_uploaded' : 'uploaded';
}
