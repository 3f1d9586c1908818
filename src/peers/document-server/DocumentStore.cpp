/*
 * Keeps a document server's data in one SQLite database: issued documents, modes per kind, events,
 * closings, received documents and the last NSU per company. The constructor opens the file and
 * creates the tables, and the connection it leaves in db_ serves the methods after it. A method
 * prepares a local Statement, binds its values, steps it and copies the rows into plain structs,
 * so nothing handed back points into SQLite. SQL and constraint errors surface as
 * std::runtime_error, while an unknown filter name in Find is std::invalid_argument. Writes are
 * single statements, each committed on its own unless a transaction is open.
 */
#include "peers/document-server/DocumentStore.h"

#include <sqlite3.h>

#include <map>
#include <stdexcept>

namespace velta::peers::docserver {

namespace {

// Run at every opening, so each statement has IF NOT EXISTS. For the same reason a column added
// here does not reach a table that already exists in a file. AUTOINCREMENT starts handles at 1 and
// does not give a deleted row's handle to a new one, which leaves 0 free to mean "not saved yet"
// in Save. The documento indexes do not make a key unique: several documents may carry the same
// chave.
constexpr const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS documento (
    handle INTEGER PRIMARY KEY AUTOINCREMENT,
    tipo TEXT NOT NULL,
    cnpj TEXT NOT NULL,
    grupo TEXT NOT NULL,
    chave TEXT NOT NULL DEFAULT '',
    lote TEXT NOT NULL DEFAULT '',
    numero TEXT NOT NULL DEFAULT '',
    serie TEXT NOT NULL DEFAULT '',
    situacao TEXT NOT NULL,
    cstat TEXT NOT NULL DEFAULT '',
    motivo TEXT NOT NULL DEFAULT '',
    protocolo TEXT NOT NULL DEFAULT '',
    dt_autorizacao TEXT NOT NULL DEFAULT '',
    dt_cancelamento TEXT NOT NULL DEFAULT '',
    prot_cancelamento TEXT NOT NULL DEFAULT '',
    recibo TEXT NOT NULL DEFAULT '',
    idintegracao TEXT NOT NULL DEFAULT '',
    email TEXT NOT NULL DEFAULT '',
    envemail TEXT NOT NULL DEFAULT '0',
    tx2 TEXT NOT NULL,
    xml TEXT NOT NULL DEFAULT '',
    xml_proc TEXT NOT NULL DEFAULT '',
    xml_canc TEXT NOT NULL DEFAULT '',
    descartado INTEGER NOT NULL DEFAULT 0,
    criado TEXT NOT NULL DEFAULT (datetime('now'))
);
CREATE INDEX IF NOT EXISTS documento_chave ON documento (cnpj, tipo, chave);
CREATE INDEX IF NOT EXISTS documento_lote ON documento (cnpj, tipo, lote);
CREATE TABLE IF NOT EXISTS modo (
    cnpj TEXT NOT NULL,
    grupo TEXT NOT NULL,
    tipo TEXT NOT NULL,
    modo TEXT NOT NULL,
    numero_automatico INTEGER NOT NULL DEFAULT 0,
    unidade_tributada TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (cnpj, grupo, tipo)
);
CREATE TABLE IF NOT EXISTS encerramento (
    cnpj TEXT NOT NULL,
    grupo TEXT NOT NULL,
    chave TEXT NOT NULL,
    data TEXT NOT NULL,
    protocolo TEXT NOT NULL,
    PRIMARY KEY (cnpj, grupo, chave)
);
CREATE TABLE IF NOT EXISTS evento (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    cnpj TEXT NOT NULL,
    grupo TEXT NOT NULL,
    tipo TEXT NOT NULL,
    evento TEXT NOT NULL,
    chave TEXT NOT NULL,
    xml TEXT NOT NULL,
    criado TEXT NOT NULL DEFAULT (datetime('now'))
);
CREATE TABLE IF NOT EXISTS destinada (
    cnpj TEXT NOT NULL,
    chave TEXT NOT NULL,
    situacao TEXT NOT NULL,
    serie TEXT NOT NULL DEFAULT '',
    nnf TEXT NOT NULL DEFAULT '',
    codnf TEXT NOT NULL DEFAULT '',
    dh_emissao TEXT NOT NULL DEFAULT '',
    dh_autorizacao TEXT NOT NULL DEFAULT '',
    dh_cancelamento TEXT NOT NULL DEFAULT '',
    cnpj_emitente TEXT NOT NULL DEFAULT '',
    doc_destinatario TEXT NOT NULL DEFAULT '',
    nome_destinatario TEXT NOT NULL DEFAULT '',
    xml TEXT NOT NULL DEFAULT '',
    eventos TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (cnpj, chave)
);
CREATE TABLE IF NOT EXISTS distribuicao (
    cnpj TEXT PRIMARY KEY,
    ult_nsu TEXT NOT NULL
);
)SQL";

// The consult names of the columns a filter may use.
const std::map<std::string, std::string>& Colunas() {
    // The left side is what a caller may ask for, the right side the real column. Find pastes the
    // right side into its SQL text, so this map is what keeps caller text out of the statement;
    // add only literal column names. Several names may share a column: "nrps", "numero" and "nnf"
    // all filter on numero.
    static const std::map<std::string, std::string> columns = {
        {"chave", "chave"},       {"lote", "lote"},
        {"handle", "handle"},     {"idintegracao", "idintegracao"},
        {"nrps", "numero"},       {"numero", "numero"},
        {"nnf", "numero"},        {"serie", "serie"},
        {"situacao", "situacao"},
    };
    return columns;
}

// Owns one prepared statement for the length of a scope. Parameters count from 1 and result
// columns from 0, as in SQLite. Bind before the first Step, and read columns only after a Step
// that returned true.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql) : db_(db) {
        // If preparing fails SQLite leaves stmt_ null, so throwing from here, where the destructor
        // will not run, leaks nothing.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("document store: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    // A copy would finalize the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& Bind(int index, const std::string& value) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the string may be a temporary that
        // dies before Step. An empty string is bound as '' and not as NULL, which the NOT NULL
        // columns depend on.
        sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int index, long long value) {
        sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    Statement& Bind(const char* name, const std::string& value) {
        // The name must include its colon, as ":tipo", and be spelled exactly as in the SQL.
        return Bind(sqlite3_bind_parameter_index(stmt_, name), value);
    }
    Statement& Bind(const char* name, long long value) {
        return Bind(sqlite3_bind_parameter_index(stmt_, name), value);
    }
    // True means a row is ready to read, false that the statement has finished. An INSERT or
    // UPDATE therefore does its whole work in one call that returns false. Anything else throws,
    // such as a broken constraint or a lock still held when the busy timeout runs out.
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        throw std::runtime_error(std::string("document store: ") + sqlite3_errmsg(db_));
    }
    std::string Text(int column) const {
        const auto* text = sqlite3_column_text(stmt_, column);
        // The text is fetched before its byte count because the first call may convert the value,
        // and the count has to be that of the converted text. SQLite's pointer lasts only until
        // the next Step, hence the copy. NULL becomes an empty string.
        return text ? std::string(reinterpret_cast<const char*>(text),
                                  static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                    : std::string();
    }
    long long Int(int column) const { return sqlite3_column_int64(stmt_, column); }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Read takes these by position, from 0 for handle to 23 for descartado. A column put in the middle
// shifts all those after it, so change both together. The criado column is not loaded.
constexpr const char* kColumns =
    "handle, tipo, cnpj, grupo, chave, lote, numero, serie, situacao, cstat, motivo, protocolo, "
    "dt_autorizacao, dt_cancelamento, prot_cancelamento, recibo, idintegracao, email, envemail, "
    "tx2, xml, xml_proc, xml_canc, descartado";

// Expects a statement that selected kColumns and stands on a row. The closing's date and protocol
// live in another table and are not filled here; LerEncerramento adds them.
Documento Read(const Statement& s) {
    Documento d;
    d.handle = s.Int(0);
    d.tipo = s.Text(1);
    d.cnpj = s.Text(2);
    d.grupo = s.Text(3);
    d.chave = s.Text(4);
    d.lote = s.Text(5);
    d.numero = s.Text(6);
    d.serie = s.Text(7);
    d.situacao = s.Text(8);
    d.cstat = s.Text(9);
    d.motivo = s.Text(10);
    d.protocolo = s.Text(11);
    d.dtAutorizacao = s.Text(12);
    d.dtCancelamento = s.Text(13);
    d.protCancelamento = s.Text(14);
    d.recibo = s.Text(15);
    d.idIntegracao = s.Text(16);
    d.email = s.Text(17);
    d.envEmail = s.Text(18);
    d.tx2 = s.Text(19);
    d.xml = s.Text(20);
    d.xmlProc = s.Text(21);
    d.xmlCanc = s.Text(22);
    d.descartado = s.Int(23) != 0;
    return d;
}

}  // namespace

DocumentStore::DocumentStore(const std::string& path) {
    // NOMUTEX drops SQLite's own lock around the connection, so two threads must not use the same
    // store at once; the callers have to take turns.
    if (sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails, and the reason is read
        // from it. It is null only when there was no memory for it. The message is copied before
        // the close that would invalidate it.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("the document store cannot be opened (" + path + "): " + message);
    }
    // Waits up to 5 seconds for a lock held by another connection before giving up. Set first, so
    // that it already covers the journal change and the table creation below.
    sqlite3_busy_timeout(db_, 5000);
    // WAL lets other connections read while one writes. An in-memory database has no file to keep
    // such a log for, so it is left out.
    if (path != ":memory:")
        Executar("PRAGMA journal_mode=WAL");
    char* error = nullptr;
    if (sqlite3_exec(db_, kSchema, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "?";
        sqlite3_free(error);
        // The destructor does not run for an object whose constructor throws, so the connection is
        // closed here.
        sqlite3_close(db_);
        throw std::runtime_error("the document store cannot be prepared: " + message);
    }
}

DocumentStore::~DocumentStore() {
    // sqlite3_close refuses while prepared statements remain. None do, because each Statement is
    // local to the method that made it.
    sqlite3_close(db_);
}

// For SQL without parameters or rows of interest. SQLite allocates the error text, so it is copied
// and then released with sqlite3_free before the throw.
void DocumentStore::Executar(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error("document store: " + message);
    }
}

// Handle 0 inserts, any other handle updates that row. On an empty table the first Save of a new
// document sets d.handle to 1, and a second Save of the same object updates row 1 instead of
// adding another. The update writes every column but handle and criado, so pass a document that
// was fully loaded, not one with just the changed fields filled.
long long DocumentStore::Save(Documento& d) {
    const bool novo = d.handle == 0;
    Statement s(db_, novo ? "INSERT INTO documento (tipo, cnpj, grupo, chave, lote, numero, serie, "
                            "situacao, cstat, motivo, protocolo, dt_autorizacao, dt_cancelamento, "
                            "prot_cancelamento, recibo, idintegracao, email, envemail, tx2, xml, "
                            "xml_proc, xml_canc, descartado) VALUES (:tipo, :cnpj, :grupo, :chave, "
                            ":lote, :numero, :serie, :situacao, :cstat, :motivo, :protocolo, "
                            ":dt_aut, :dt_canc, :prot_canc, :recibo, :idint, :email, :envemail, "
                            ":tx2, :xml, :xml_proc, :xml_canc, :descartado)"
                          : "UPDATE documento SET tipo = :tipo, cnpj = :cnpj, grupo = :grupo, "
                            "chave = :chave, lote = :lote, numero = :numero, serie = :serie, "
                            "situacao = :situacao, cstat = :cstat, motivo = :motivo, protocolo = "
                            ":protocolo, dt_autorizacao = :dt_aut, dt_cancelamento = :dt_canc, "
                            "prot_cancelamento = :prot_canc, recibo = :recibo, idintegracao = "
                            ":idint, email = :email, envemail = :envemail, tx2 = :tx2, xml = :xml, "
                            "xml_proc = :xml_proc, xml_canc = :xml_canc, descartado = :descartado "
                            "WHERE handle = :handle");
    // Both statements use the same parameter names, so one set of bindings serves either. A new
    // column needs its place in both texts, in these bindings, in kColumns and in Read.
    s.Bind(":tipo", d.tipo).Bind(":cnpj", d.cnpj).Bind(":grupo", d.grupo).Bind(":chave", d.chave);
    s.Bind(":lote", d.lote).Bind(":numero", d.numero).Bind(":serie", d.serie);
    s.Bind(":situacao", d.situacao).Bind(":cstat", d.cstat).Bind(":motivo", d.motivo);
    s.Bind(":protocolo", d.protocolo).Bind(":dt_aut", d.dtAutorizacao);
    s.Bind(":dt_canc", d.dtCancelamento).Bind(":prot_canc", d.protCancelamento);
    s.Bind(":recibo", d.recibo).Bind(":idint", d.idIntegracao).Bind(":email", d.email);
    s.Bind(":envemail", d.envEmail).Bind(":tx2", d.tx2).Bind(":xml", d.xml);
    s.Bind(":xml_proc", d.xmlProc).Bind(":xml_canc", d.xmlCanc);
    s.Bind(":descartado", static_cast<long long>(d.descartado ? 1 : 0));
    // Only the UPDATE has a :handle parameter.
    if (!novo)
        s.Bind(":handle", d.handle);
    s.Step();
    // handle is the table's rowid, so the last inserted rowid is the new handle. The value belongs
    // to the connection, so it has to be read before any other insert on it.
    if (novo)
        d.handle = sqlite3_last_insert_rowid(db_);
    return d.handle;
}

// Returns the documents of one company, group and kind that meet all the conditions by equality,
// leaving out the discarded ones. No conditions means all of them. The order is that of the
// handles, which is the order of insertion.
std::vector<Documento> DocumentStore::Find(const std::string& cnpj, const std::string& grupo,
                                           const std::string& tipo,
                                           const std::vector<Condicao>& condicoes, int limite,
                                           int inicio, bool decrescente) {
    std::string sql = std::string("SELECT ") + kColumns +
                      " FROM documento WHERE cnpj = ?1 AND grupo = ?2 AND tipo = ?3 AND "
                      "descartado = 0";
    // ?1 to ?3 are taken by the company, group and kind. With the conditions {"nnf", "12"} and
    // {"serie", "1"} the text gains " AND numero = ?4 AND serie = ?5".
    int index = 4;
    for (const auto& [nome, valor] : condicoes) {
        const auto column = Colunas().find(nome);
        // The exception carries just the rejected name, and it is thrown before anything has been
        // run.
        if (column == Colunas().end())
            throw std::invalid_argument(nome);
        sql += " AND " + column->second + " = ?" + std::to_string(index++);
    }
    sql += decrescente ? " ORDER BY handle DESC" : " ORDER BY handle";
    // A limit of 0 or less returns everything, and inicio is then ignored.
    if (limite > 0)
        sql += " LIMIT " + std::to_string(limite) + " OFFSET " + std::to_string(inicio);
    Statement s(db_, sql);
    s.Bind(1, cnpj).Bind(2, grupo).Bind(3, tipo);
    // Second pass over the conditions, in the same order as the first, so that each value meets
    // the number its column was given.
    index = 4;
    for (const auto& condicao : condicoes) {
        if (condicao.first == "handle") {
            // Handles start at 1, so the -1 kept when the text is not a number, or is too large
            // for one, matches no document. The search then comes back empty instead of failing.
            long long handle = -1;
            try {
                handle = std::stoll(condicao.second);
            } catch (const std::exception&) {
            }
            s.Bind(index++, handle);
        } else {
            s.Bind(index++, condicao.second);
        }
    }
    std::vector<Documento> out;
    while (s.Step())
        out.push_back(Read(s));
    return out;
}

// Counts the documents per situacao, without the discarded ones. A situacao that no document has
// is absent from the result, not listed with 0.
std::vector<std::pair<std::string, long long>> DocumentStore::Contagem(const std::string& cnpj,
                                                                       const std::string& grupo,
                                                                       const std::string& tipo) {
    Statement s(db_,
                "SELECT situacao, COUNT(*) FROM documento WHERE cnpj = ?1 AND grupo = ?2 AND "
                "tipo = ?3 AND descartado = 0 GROUP BY situacao ORDER BY situacao");
    s.Bind(1, cnpj).Bind(2, grupo).Bind(3, tipo);
    std::vector<std::pair<std::string, long long>> out;
    while (s.Step())
        out.emplace_back(s.Text(0), s.Int(1));
    return out;
}

std::optional<Documento> DocumentStore::PorChave(const std::string& cnpj, const std::string& grupo,
                                                 const std::string& tipo,
                                                 const std::string& chave) {
    // The same key may have been saved more than once, so the highest handle wins: of handles 3
    // and 8 the answer is 8. Discarded documents do not count, as in Find.
    auto found = Find(cnpj, grupo, tipo, {{"chave", chave}}, 1, 0, true);
    if (found.empty())
        return std::nullopt;
    return found.front();
}

// A combination never stored is not an error: the answer is then a Modo with its initial values.
DocumentStore::Modo DocumentStore::LerModo(const std::string& cnpj, const std::string& grupo,
                                           const std::string& tipo) {
    Statement s(db_,
                "SELECT modo, numero_automatico, unidade_tributada FROM modo WHERE cnpj = ?1 "
                "AND grupo = ?2 AND tipo = ?3");
    s.Bind(1, cnpj).Bind(2, grupo).Bind(3, tipo);
    Modo m;
    if (s.Step()) {
        m.modo = s.Text(0);
        m.numeroAutomatico = s.Int(1) != 0;
        m.unidadeTributada = s.Text(2);
    }
    return m;
}

// Replaces the whole row of that company, group and kind. To change one setting, read the others
// with LerModo first and pass them back, or they are overwritten.
void DocumentStore::GravarModo(const std::string& cnpj, const std::string& grupo,
                               const std::string& tipo, const Modo& m) {
    Statement s(db_,
                "INSERT OR REPLACE INTO modo (cnpj, grupo, tipo, modo, numero_automatico, "
                "unidade_tributada) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    s.Bind(1, cnpj).Bind(2, grupo).Bind(3, tipo).Bind(4, m.modo);
    s.Bind(5, static_cast<long long>(m.numeroAutomatico ? 1 : 0)).Bind(6, m.unidadeTributada);
    s.Step();
}

// Adds a row every time; the same event for the same key stored twice is kept twice.
void DocumentStore::GravarEvento(const std::string& cnpj, const std::string& grupo,
                                 const std::string& tipo, const std::string& evento,
                                 const std::string& chave, const std::string& xml) {
    Statement s(db_,
                "INSERT INTO evento (cnpj, grupo, tipo, evento, chave, xml) VALUES (?1, ?2, "
                "?3, ?4, ?5, ?6)");
    s.Bind(1, cnpj).Bind(2, grupo).Bind(3, tipo).Bind(4, evento).Bind(5, chave).Bind(6, xml);
    s.Step();
}

// Gives the XML of one event type in the order stored. It looks at the company alone, so the
// events of all its groups and kinds come together.
std::vector<std::string> DocumentStore::Eventos(const std::string& cnpj,
                                                const std::string& evento) {
    Statement s(db_, "SELECT xml FROM evento WHERE cnpj = ?1 AND evento = ?2 ORDER BY id");
    s.Bind(1, cnpj).Bind(2, evento);
    std::vector<std::string> out;
    while (s.Step())
        out.push_back(s.Text(0));
    return out;
}

// One row per company and key, so a document received again replaces the earlier one entirely,
// including fields that are now empty.
void DocumentStore::GravarDestinada(const std::string& cnpj, const Destinada& d) {
    Statement s(db_,
                "INSERT OR REPLACE INTO destinada (cnpj, chave, situacao, serie, nnf, codnf, "
                "dh_emissao, dh_autorizacao, dh_cancelamento, cnpj_emitente, doc_destinatario, "
                "nome_destinatario, xml, eventos) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, "
                "?10, ?11, ?12, ?13, ?14)");
    s.Bind(1, cnpj).Bind(2, d.chave).Bind(3, d.situacao).Bind(4, d.serie).Bind(5, d.nnf);
    s.Bind(6, d.codnf).Bind(7, d.dhEmissao).Bind(8, d.dhAutorizacao).Bind(9, d.dhCancelamento);
    s.Bind(10, d.cnpjEmitente).Bind(11, d.docDestinatario).Bind(12, d.nomeDestinatario);
    s.Bind(13, d.xml).Bind(14, d.eventos);
    s.Step();
}

std::vector<Destinada> DocumentStore::Destinadas(const std::string& cnpj, const std::string& chave,
                                                 const std::string& de, const std::string& ate,
                                                 int limite) {
    // With a key the key decides; without one the emission dates
    // (yyyy-mm-dd) bound the list.
    Statement s(db_,
                "SELECT chave, situacao, serie, nnf, codnf, dh_emissao, dh_autorizacao, "
                "dh_cancelamento, cnpj_emitente, doc_destinatario, nome_destinatario, xml, "
                "eventos FROM destinada WHERE cnpj = ?1 AND (?2 = '' OR chave = ?2) AND "
                "(?2 <> '' OR ((?3 = '' OR substr(dh_emissao, 1, 10) >= ?3) AND "
                "(?4 = '' OR substr(dh_emissao, 1, 10) <= ?4))) ORDER BY dh_emissao, chave "
                "LIMIT ?5");
    // Only the first 10 characters of dh_emissao are compared, so the last day counts in full:
    // with ate "2024-01-31", an emission at "2024-01-31T22:15:00" is included, though the whole
    // text would sort after the bound. An empty de or ate leaves that side open.
    s.Bind(1, cnpj).Bind(2, chave).Bind(3, de).Bind(4, ate);
    // SQLite reads a negative LIMIT as no limit, which lets the SQL text stay the same in both
    // cases.
    s.Bind(5, static_cast<long long>(limite > 0 ? limite : -1));
    std::vector<Destinada> out;
    while (s.Step()) {
        Destinada d;
        d.chave = s.Text(0);
        d.situacao = s.Text(1);
        d.serie = s.Text(2);
        d.nnf = s.Text(3);
        d.codnf = s.Text(4);
        d.dhEmissao = s.Text(5);
        d.dhAutorizacao = s.Text(6);
        d.dhCancelamento = s.Text(7);
        d.cnpjEmitente = s.Text(8);
        d.docDestinatario = s.Text(9);
        d.nomeDestinatario = s.Text(10);
        d.xml = s.Text(11);
        d.eventos = s.Text(12);
        out.push_back(std::move(d));
    }
    return out;
}

// A company with nothing stored starts from 15 zeros. The value is kept as text, so leading zeros
// survive.
std::string DocumentStore::UltimoNsu(const std::string& cnpj) {
    Statement s(db_, "SELECT ult_nsu FROM distribuicao WHERE cnpj = ?1");
    s.Bind(1, cnpj);
    return s.Step() ? s.Text(0) : std::string(15, '0');
}

// Stores the value as given, without comparing it with the one before; a lower NSU moves the
// position back.
void DocumentStore::GravarUltimoNsu(const std::string& cnpj, const std::string& nsu) {
    Statement s(db_, "INSERT OR REPLACE INTO distribuicao (cnpj, ult_nsu) VALUES (?1, ?2)");
    s.Bind(1, cnpj).Bind(2, nsu);
    s.Step();
}

// Kept apart from documento, so a later Save of the document does not touch it. Closing the same
// key again replaces the date and protocol.
void DocumentStore::GravarEncerramento(const std::string& cnpj, const std::string& grupo,
                                       const std::string& chave, const std::string& data,
                                       const std::string& protocolo) {
    Statement s(db_,
                "INSERT OR REPLACE INTO encerramento (cnpj, grupo, chave, data, protocolo) "
                "VALUES (?1, ?2, ?3, ?4, ?5)");
    s.Bind(1, cnpj).Bind(2, grupo).Bind(3, chave).Bind(4, data).Bind(5, protocolo);
    s.Step();
}

// Completes a document already loaded, looking up its own cnpj, grupo and chave. Without a closing
// on record both fields stay as they were.
void DocumentStore::LerEncerramento(Documento& d) {
    Statement s(db_,
                "SELECT data, protocolo FROM encerramento WHERE cnpj = ?1 AND grupo = ?2 AND "
                "chave = ?3");
    s.Bind(1, d.cnpj).Bind(2, d.grupo).Bind(3, d.chave);
    if (s.Step()) {
        d.dtEncerramento = s.Text(0);
        d.protEncerramento = s.Text(1);
    }
}

}  // namespace velta::peers::docserver
