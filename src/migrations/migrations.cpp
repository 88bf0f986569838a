/*
 * Returns the catalogue's schema history as an ordered list of steps, each a version number, a
 * description and the SQL for it. Later steps lean on the tables and columns that earlier ones
 * leave: step 9 joins the platform_groups of step 3 through the list_id added in step 7, and step
 * 28 renumbers the colours in the wip_stages table of step 27. Several steps also carry rows along
 * with the schema, copying values to their new place before the old ones are cleared, as with upc
 * into releases and feedback into notes. A new step therefore goes at the end, with the next
 * number.
 */
#include "migrations/migrations.h"

namespace quillmar::migrations {

// Each text is bound to every catalogue that applied it by its digest: once
// released, a migration's text never changes, not even its spacing.
std::vector<framework::database::Migration> all() {
  // Statement order inside a step matters too. In step 13, tags 'Rock' and 'rock' share the
  // canonical 'rock', as an already lowercase name sorts first. For a track holding both,
  // repointing its 'Rock' row would repeat a primary key, so OR IGNORE leaves that row and the
  // next DELETE removes it. Duplicate tags go before the names are lowercased, or the UNIQUE name
  // would fail the UPDATE. In step 21, tracks sharing a trimmed upc become one release with the
  // smallest title: one track gives a 'single', two an 'album'. The upc is cleared last because
  // release_tracks is joined on it.
  return {
      {1, "initial schema", R"sql(
CREATE TABLE tracks (
  id TEXT PRIMARY KEY,
  title TEXT NOT NULL,
  year INTEGER,
  catalog_number INTEGER,
  bpm TEXT,
  genre TEXT,
  subgenre TEXT,
  mood TEXT,
  theme TEXT,
  description TEXT,
  isrc TEXT,
  iswc TEXT,
  upc TEXT,
  notes TEXT,
  duplicate_flag TEXT,
  extra_fields TEXT,
  created_at TEXT NOT NULL DEFAULT (datetime('now')),
  updated_at TEXT NOT NULL DEFAULT (datetime('now'))
);
CREATE TABLE platforms (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL UNIQUE,
  sort_order INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE track_platform_status (
  id TEXT PRIMARY KEY,
  track_id TEXT NOT NULL REFERENCES tracks(id) ON DELETE CASCADE,
  platform_id TEXT NOT NULL REFERENCES platforms(id) ON DELETE CASCADE,
  status TEXT NOT NULL DEFAULT 'not_marked',
  name_on_platform TEXT,
  updated_at TEXT NOT NULL DEFAULT (datetime('now')),
  UNIQUE (track_id, platform_id)
);
CREATE TABLE tags (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL UNIQUE
);
CREATE TABLE track_tags (
  track_id TEXT NOT NULL REFERENCES tracks(id) ON DELETE CASCADE,
  tag_id TEXT NOT NULL REFERENCES tags(id) ON DELETE CASCADE,
  PRIMARY KEY (track_id, tag_id)
);
CREATE TABLE track_versions (
  id TEXT PRIMARY KEY,
  track_id TEXT NOT NULL REFERENCES tracks(id) ON DELETE CASCADE,
  label TEXT,
  duration TEXT,
  sort_order INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE track_title_history (
  id TEXT PRIMARY KEY,
  track_id TEXT NOT NULL REFERENCES tracks(id) ON DELETE CASCADE,
  platform_id TEXT REFERENCES platforms(id) ON DELETE SET NULL,
  old_title TEXT NOT NULL,
  changed_at TEXT NOT NULL DEFAULT (datetime('now'))
);
CREATE INDEX idx_tps_track ON track_platform_status(track_id);
CREATE INDEX idx_tps_platform ON track_platform_status(platform_id);
CREATE INDEX idx_track_tags_tag ON track_tags(tag_id);
)sql"},

      {2, "track production stage", R"sql(
ALTER TABLE tracks ADD COLUMN stage TEXT NOT NULL DEFAULT 'catalog';
CREATE INDEX idx_tracks_stage ON tracks(stage);
)sql"},

      {3, "platform groups and hidden flag", R"sql(
CREATE TABLE platform_groups (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  sort_order INTEGER NOT NULL DEFAULT 0
);
ALTER TABLE platforms ADD COLUMN group_id TEXT;
ALTER TABLE platforms ADD COLUMN hidden INTEGER NOT NULL DEFAULT 0;
INSERT INTO platform_groups (id, name, sort_order) VALUES ('default-group', 'Platforms', 0);
UPDATE platforms SET group_id = 'default-group';
)sql"},

      {4, "track stems flag", R"sql(
ALTER TABLE tracks ADD COLUMN stems INTEGER NOT NULL DEFAULT 0;
)sql"},

      {5, "track version source filename", R"sql(
ALTER TABLE track_versions ADD COLUMN file TEXT;
)sql"},

      {6, "lists and per-track list membership", R"sql(
CREATE TABLE lists (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  sort_order INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL DEFAULT (datetime('now'))
);
INSERT INTO lists (id, name, sort_order) VALUES ('inbox', 'Inbox', 0), ('stocks', 'Audio stocks', 1);
ALTER TABLE tracks ADD COLUMN list_id TEXT;
ALTER TABLE tracks ADD COLUMN added_at TEXT;
UPDATE tracks SET list_id = 'stocks' WHERE list_id IS NULL;
UPDATE tracks SET added_at = created_at WHERE added_at IS NULL;
CREATE INDEX idx_tracks_list ON tracks(list_id);
)sql"},

      {7, "per-list platform groups", R"sql(
ALTER TABLE platform_groups ADD COLUMN list_id TEXT;
UPDATE platform_groups SET list_id = 'stocks' WHERE list_id IS NULL;
CREATE INDEX idx_platform_groups_list ON platform_groups(list_id);
)sql"},

      {8, "retire the Inbox list in favor of the In progress stage", R"sql(
UPDATE tracks SET list_id = 'stocks' WHERE list_id = 'inbox';
DELETE FROM lists WHERE id = 'inbox';
)sql"},

      // A group may name a list that no longer exists; such a membership would
      // break the foreign key and fail the whole migration, so it is skipped.
      {9, "global platforms + list_platforms membership", R"sql(
CREATE TABLE list_platforms (
  list_id TEXT NOT NULL REFERENCES lists(id) ON DELETE CASCADE,
  platform_id TEXT NOT NULL REFERENCES platforms(id) ON DELETE CASCADE,
  sort_order INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (list_id, platform_id)
);
INSERT OR IGNORE INTO list_platforms (list_id, platform_id, sort_order)
  SELECT g.list_id, p.id, p.sort_order
  FROM platforms p JOIN platform_groups g ON g.id = p.group_id
  WHERE g.list_id IN (SELECT id FROM lists);
CREATE INDEX idx_list_platforms_list ON list_platforms(list_id);
CREATE INDEX idx_list_platforms_platform ON list_platforms(platform_id);
)sql"},

      {10, "editable platform code", R"sql(
ALTER TABLE platforms ADD COLUMN code TEXT;
UPDATE platforms SET code = CASE name
  WHEN 'Yummy' THEN 'YUM'
  WHEN 'pemdromusic' THEN 'PEM'
  WHEN 'Envato' THEN 'ENV'
  WHEN 'MotionArray' THEN 'MA'
  WHEN 'Pond5' THEN 'P5'
  WHEN 'Adobe / Music Revolution' THEN 'ADB'
  WHEN 'YouTube ContentID' THEN 'CID'
  WHEN 'Jamendo' THEN 'JAM'
  WHEN 'Distrokid' THEN 'DK'
  WHEN 'BMI' THEN 'BMI'
  WHEN 'Pixabay' THEN 'PXB'
  WHEN '100audio' THEN '100'
  WHEN 'vFine' THEN 'VF'
  WHEN 'audiocrowd' THEN 'AC'
  WHEN 'Soundcloud' THEN 'SC'
  ELSE UPPER(SUBSTR(name, 1, 3))
END;
)sql"},

      {11, "per-track custom vocabulary values", R"sql(
CREATE TABLE track_attributes (
  track_id TEXT NOT NULL REFERENCES tracks(id) ON DELETE CASCADE,
  list_id TEXT NOT NULL,
  value TEXT NOT NULL,
  PRIMARY KEY (track_id, list_id, value)
);
CREATE INDEX idx_track_attributes_track ON track_attributes(track_id);
CREATE INDEX idx_track_attributes_list ON track_attributes(list_id);
)sql"},

      {12, "track catalog date", R"sql(
ALTER TABLE tracks ADD COLUMN catalog_date TEXT;
UPDATE tracks SET catalog_date = year || '-01-01' WHERE year IS NOT NULL;
)sql"},

      {13, "case-insensitive tags", R"sql(
CREATE TABLE _tag_canon AS
  SELECT t.id AS id,
         (SELECT c.id FROM tags c
          WHERE lower(c.name) = lower(t.name)
          ORDER BY c.name = lower(c.name) DESC, c.id
          LIMIT 1) AS canon_id
  FROM tags t;
UPDATE OR IGNORE track_tags
  SET tag_id = (SELECT canon_id FROM _tag_canon WHERE _tag_canon.id = track_tags.tag_id)
  WHERE tag_id IN (SELECT id FROM _tag_canon WHERE id <> canon_id);
DELETE FROM track_tags WHERE tag_id IN (SELECT id FROM _tag_canon WHERE id <> canon_id);
DELETE FROM tags WHERE id IN (SELECT id FROM _tag_canon WHERE id <> canon_id);
UPDATE tags SET name = lower(name);
DROP TABLE _tag_canon;
CREATE UNIQUE INDEX idx_tags_name_nocase ON tags(name COLLATE NOCASE);
)sql"},

      {14, "durations as a track field + remembered folder", R"sql(
ALTER TABLE tracks ADD COLUMN durations TEXT;
ALTER TABLE tracks ADD COLUMN folder_path TEXT;
UPDATE tracks SET durations = replace(replace(replace(
    (SELECT group_concat(v.duration, ',' ORDER BY v.sort_order, v.rowid)
     FROM track_versions v
     WHERE v.track_id = tracks.id AND trim(v.duration, char(32, 9, 10, 13)) <> ''),
    ' ', ','), ',,', ','), ',', ', ')
  WHERE EXISTS (SELECT 1 FROM track_versions v WHERE v.track_id = tracks.id AND v.file IS NULL);
DELETE FROM track_versions WHERE file IS NULL;
)sql"},

      {15, "durations for already-scanned tracks", R"sql(
UPDATE tracks SET durations =
    (SELECT group_concat(v.duration, ', ' ORDER BY v.sort_order, v.rowid)
     FROM track_versions v
     WHERE v.track_id = tracks.id AND trim(v.duration, char(32, 9, 10, 13)) <> '')
  WHERE (durations IS NULL OR trim(durations, char(32, 9, 10, 13)) = '')
    AND EXISTS (SELECT 1 FROM track_versions v WHERE v.track_id = tracks.id);
)sql"},

      {16, "app_state: vocabularies, fields and column order live in the DB", R"sql(
CREATE TABLE IF NOT EXISTS app_state (
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL,
  updated_at TEXT NOT NULL DEFAULT (datetime('now'))
);
)sql"},

      {17, "lists: archived flag to tuck a list into a quiet archive", R"sql(
ALTER TABLE lists ADD COLUMN archived INTEGER NOT NULL DEFAULT 0;
)sql"},

      {18, "lists: per-list colour", R"sql(
ALTER TABLE lists ADD COLUMN color TEXT;
)sql"},

      {19, "tracks: catalog number becomes a text label", R"sql(
ALTER TABLE tracks ADD COLUMN catalog_no TEXT;
UPDATE tracks SET catalog_no = CAST(catalog_number AS TEXT) WHERE catalog_number IS NOT NULL;
ALTER TABLE tracks DROP COLUMN catalog_number;
)sql"},

      {20, "tracks: how much of the date was meant (day / month / year)", R"sql(
ALTER TABLE tracks ADD COLUMN catalog_date_precision TEXT;
)sql"},

      {21, "releases: albums, EPs, singles and packs; UPC moves to the release", R"sql(
CREATE TABLE releases (
  id TEXT PRIMARY KEY,
  title TEXT NOT NULL,
  kind TEXT NOT NULL DEFAULT 'album',
  released_by TEXT,
  release_date TEXT,
  release_date_precision TEXT,
  link TEXT,
  upc TEXT,
  created_at TEXT NOT NULL DEFAULT (datetime('now')),
  updated_at TEXT NOT NULL DEFAULT (datetime('now'))
);
CREATE TABLE release_tracks (
  release_id TEXT NOT NULL REFERENCES releases(id) ON DELETE CASCADE,
  track_id TEXT NOT NULL REFERENCES tracks(id) ON DELETE CASCADE,
  position INTEGER NOT NULL DEFAULT 0,
  isrc TEXT,
  PRIMARY KEY (release_id, track_id)
);
CREATE INDEX idx_release_tracks_track ON release_tracks(track_id);
INSERT INTO releases (id, title, kind, upc)
  SELECT lower(hex(randomblob(16))), min(title), CASE WHEN count(*) = 1 THEN 'single' ELSE 'album' END, trim(upc)
  FROM tracks
  WHERE trim(upc) <> ''
  GROUP BY trim(upc);
INSERT INTO release_tracks (release_id, track_id, position)
  SELECT r.id, t.id, row_number() OVER (PARTITION BY r.id ORDER BY t.title, t.id)
  FROM tracks t JOIN releases r ON r.upc = trim(t.upc)
  WHERE trim(t.upc) <> '';
UPDATE tracks SET upc = NULL;
)sql"},

      {22, "releases: type is automatic until picked by hand", R"sql(
ALTER TABLE releases ADD COLUMN kind_manual INTEGER NOT NULL DEFAULT 0;
)sql"},

      {23, "track files: places, project and stems, version kinds", R"sql(
CREATE TABLE places (
  id TEXT PRIMARY KEY,
  path TEXT NOT NULL,
  volume_uuid TEXT,
  volume_name TEXT,
  volume_root TEXT,
  added_at TEXT NOT NULL DEFAULT (datetime('now')),
  sort_order INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE folder_inbox (
  path TEXT PRIMARY KEY,
  hidden_at TEXT NOT NULL DEFAULT (datetime('now'))
);
ALTER TABLE tracks ADD COLUMN project_folder TEXT;
ALTER TABLE tracks ADD COLUMN project_file TEXT;
ALTER TABLE tracks ADD COLUMN project_file_manual INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tracks ADD COLUMN stems_folder TEXT;
ALTER TABLE tracks ADD COLUMN files_state TEXT;
ALTER TABLE track_versions ADD COLUMN kind TEXT NOT NULL DEFAULT 'version';
ALTER TABLE track_versions ADD COLUMN kind_manual INTEGER NOT NULL DEFAULT 0;
ALTER TABLE track_versions ADD COLUMN path TEXT;
ALTER TABLE track_versions ADD COLUMN size INTEGER;
CREATE INDEX IF NOT EXISTS idx_track_versions_track ON track_versions(track_id);
)sql"},

      {24, "track rule: file answers, backup places", R"sql(
CREATE TABLE file_answers (
  path TEXT PRIMARY KEY,
  answer TEXT NOT NULL,
  at TEXT NOT NULL DEFAULT (datetime('now'))
);
ALTER TABLE places ADD COLUMN backup_of TEXT;
)sql"},

      {25, "places: one row per folder", R"sql(
DELETE FROM places WHERE rowid NOT IN (SELECT min(rowid) FROM places GROUP BY path);
UPDATE places SET backup_of = NULL WHERE backup_of NOT IN (SELECT id FROM places);
CREATE UNIQUE INDEX places_path ON places(path);
)sql"},

      {26, "in progress board: key field", R"sql(
ALTER TABLE tracks ADD COLUMN musical_key TEXT;
)sql"},

      {27, "in progress board: stages, to-do, fix notes, feedback, templates", R"sql(
CREATE TABLE wip_stages (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  color INTEGER NOT NULL DEFAULT 0,
  sort_order INTEGER NOT NULL
);
ALTER TABLE tracks ADD COLUMN wip_stage_id TEXT;
ALTER TABLE tracks ADD COLUMN wip_sort REAL;
ALTER TABLE tracks ADD COLUMN touched_at TEXT;
CREATE TABLE track_todos (
  id TEXT PRIMARY KEY,
  track_id TEXT NOT NULL REFERENCES tracks(id) ON DELETE CASCADE,
  text TEXT NOT NULL,
  done INTEGER NOT NULL DEFAULT 0,
  sort_order INTEGER NOT NULL,
  created_at TEXT NOT NULL DEFAULT (datetime('now'))
);
CREATE TABLE track_fixes (
  id TEXT PRIMARY KEY,
  track_id TEXT NOT NULL REFERENCES tracks(id) ON DELETE CASCADE,
  at_sec INTEGER NOT NULL,
  text TEXT NOT NULL,
  done INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL DEFAULT (datetime('now'))
);
CREATE TABLE track_feedback (
  id TEXT PRIMARY KEY,
  track_id TEXT NOT NULL REFERENCES tracks(id) ON DELETE CASCADE,
  author TEXT NOT NULL DEFAULT '',
  text TEXT NOT NULL,
  created_at TEXT NOT NULL DEFAULT (datetime('now'))
);
CREATE TABLE todo_templates (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  sort_order INTEGER NOT NULL
);
CREATE TABLE todo_template_items (
  id TEXT PRIMARY KEY,
  template_id TEXT NOT NULL REFERENCES todo_templates(id) ON DELETE CASCADE,
  text TEXT NOT NULL,
  sort_order INTEGER NOT NULL
);
CREATE INDEX idx_track_todos_track ON track_todos(track_id, sort_order);
CREATE INDEX idx_track_fixes_track ON track_fixes(track_id, at_sec);
CREATE INDEX idx_track_feedback_track ON track_feedback(track_id, created_at);
)sql"},

      {28, "stage colours: list palette numbers to the 12-hue stage wheel", R"sql(
UPDATE wip_stages SET color = CASE color
  WHEN 1 THEN 9
  WHEN 2 THEN 6
  WHEN 3 THEN 3
  WHEN 4 THEN 5
  WHEN 5 THEN 10
  WHEN 6 THEN 1
  WHEN 7 THEN 12
  WHEN 8 THEN 2
  ELSE color
END;
)sql"},

      // Blank means only spaces, tabs, carriage returns and line feeds.
      {29, "feedback moves into the track's notes", R"sql(
UPDATE tracks SET notes =
    CASE WHEN notes IS NULL OR trim(notes, char(32, 9, 10, 13)) = '' THEN ''
         ELSE rtrim(notes, char(32, 9, 10, 13)) || char(10, 10) END
    || (SELECT group_concat(
          CASE WHEN trim(f.author, char(32, 9, 10, 13)) = '' THEN ''
               ELSE trim(replace(replace(f.author, char(13), ' '), char(10), ' '), char(32, 9)) || ': ' END
          || trim(replace(replace(replace(f.text, char(13, 10), ' '), char(13), ' '), char(10), ' '), char(32, 9)),
          char(10) ORDER BY f.created_at, f.rowid)
        FROM track_feedback f
        WHERE f.track_id = tracks.id AND trim(f.text, char(32, 9, 10, 13)) <> '')
  WHERE EXISTS (SELECT 1 FROM track_feedback f
                WHERE f.track_id = tracks.id AND trim(f.text, char(32, 9, 10, 13)) <> '');
DELETE FROM track_feedback WHERE track_id IN (SELECT id FROM tracks);
)sql"},
  };
}

}  // namespace quillmar::migrations
