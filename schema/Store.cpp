/*
 * Keeps two kinds of JSON file between runs: a list of recent connections, and one schema file per
 * connection. Where() gives the object both rest on: it is the list entry, the source of the
 * schema file's name, and the "where" stamp compared when that file is read back. A file that is
 * missing or not JSON ends up as an empty list or a null schema, not as an error.
 */
#include "schema/Store.h"

#include "schema/Session.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace schema {

namespace {

constexpr int kRecent = 10;

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QJsonValue& v) { return v.toString().toStdString(); }

// The connection without its password.
QJsonObject Where(const ConnectionParams& p)
{
    // The engine is stored as its enum number, so reordering Engine changes what existing files
    // mean. A key added or renamed here changes the hash in SchemaFile, and earlier caches are no
    // longer found.
    return {{"engine", static_cast<int>(p.engine)}, {"file", Q(p.file)},  {"host", Q(p.host)},
            {"port", p.port},                       {"user", Q(p.user)}, {"database", Q(p.database)}};
}

ConnectionParams FromWhere(const QJsonObject& o)
{
    ConnectionParams p;
    // A stored 7 becomes 2 (PostgreSql), so the cast always yields a declared engine; a missing
    // key reads as 0, Sqlite.
    p.engine = static_cast<Engine>(std::clamp(o["engine"].toInt(), 0, 2));
    p.file = S(o["file"]);
    p.host = S(o["host"]);
    p.port = o["port"].toInt();
    p.user = S(o["user"]);
    p.database = S(o["database"]);
    return p;
}

QString RecentFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/recent-databases.json";
}

QString SchemaFile(const ConnectionParams& p)
{
    // QJsonObject keeps its keys sorted, so equal settings give the same text and the same file
    // name.
    const QByteArray key = QJsonDocument(Where(p)).toJson(QJsonDocument::Compact);
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/schemas/" +
           QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex() + ".json";
}

bool Write(const QString& path, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // QSaveFile replaces the target only on commit, so a failure midway leaves the previous file
    // whole; an earlier write error makes commit return false.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

QJsonDocument Read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll());
}

}  // namespace

void Remember(const ConnectionParams& params)
{
    const QJsonObject where = Where(params);
    // The new entry counts towards kRecent: with ten stored and an eleventh connection, nine old
    // ones follow it and the oldest drops out. A connection already listed moves to the front.
    QJsonArray list{where};
    for (const QJsonValue& v : Read(RecentFile()).array())
        if (v.toObject() != where && list.size() < kRecent)
            list.append(v);
    Write(RecentFile(), QJsonDocument(list).toJson());
}

std::vector<ConnectionParams> RecentConnections()
{
    std::vector<ConnectionParams> recent;
    for (const QJsonValue& v : Read(RecentFile()).array())
        recent.push_back(FromWhere(v.toObject()));
    return recent;
}

void StoreSchema(const ConnectionParams& params, const Schema& schema)
{
    QJsonArray tables;
    for (const Table& t : schema.tables) {
        QJsonArray columns;
        for (const Column& c : t.columns)
            columns.append(QJsonArray{Q(c.name), Q(c.type), c.nullable});
        tables.append(QJsonObject{{"schema", Q(t.schemaName)}, {"name", Q(t.name)}, {"view", t.isView}, {"columns", columns}});
    }
    const QJsonObject doc{{"where", Where(params)},
                          {"database", Q(schema.database)},
                          {"defaultSchema", Q(schema.defaultSchema)},
                          {"readAt", static_cast<qint64>(schema.readAt)},
                          {"tables", tables}};
    Write(SchemaFile(params), QJsonDocument(doc).toJson(QJsonDocument::Compact));
}

std::shared_ptr<const Schema> CachedSchema(const ConnectionParams& params)
{
    const QJsonObject doc = Read(SchemaFile(params)).object();
    // With no file the stamp is an empty object, which also differs, so this one test covers a
    // missing cache too.
    if (doc["where"].toObject() != Where(params))
        return nullptr;
    auto schema = std::make_shared<Schema>();
    schema->engine = params.engine;
    schema->database = S(doc["database"]);
    schema->defaultSchema = S(doc["defaultSchema"]);
    schema->readAt = doc["readAt"].toInteger();
    schema->fromCache = true;
    for (const QJsonValue& tv : doc["tables"].toArray()) {
        const QJsonObject to = tv.toObject();
        Table t{S(to["schema"]), S(to["name"]), to["view"].toBool(), {}};
        for (const QJsonValue& cv : to["columns"].toArray()) {
            const QJsonArray c = cv.toArray();
            // Columns are stored by position, as StoreSchema appends them: name, type, nullable.
            t.columns.push_back({S(c[0]), S(c[1]), c[2].toBool()});
        }
        schema->tables.push_back(std::move(t));
    }
    return schema;
}

}  // namespace schema
