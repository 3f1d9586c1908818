// The Oracle texts of the screens as the PostgreSQL server takes them:
// schemas and sequences of its own, orafce's functions, $n placeholders, and
// the same refusals as on the embedded engine.
#include <gtest/gtest.h>

#include <string>

#include "platform/db/dialect/Translator.h"
#include "platform/rtl/Exceptions.h"

namespace velta::db::dialect {
namespace {

// Turns a refusal into a text with the prefix "error: ", so that translations and refusals are
// both checked by comparing strings. An exception of another type passes through and fails the
// test.
std::string ServerText(const std::string& sql) {
    try {
        // No schema is given, so these translations rest on the statement's text alone.
        return Translate(sql, nullptr, Target::Postgres).sql;
    } catch (const rtl::EDatabaseError& e) {
        return std::string("error: ") + e.what();
    }
}

// An Oracle text and what is expected for it: the server's text, or, in the refusal test, the
// message without the "error: " prefix.
struct ServerCase {
    const char* oracle;
    const char* server;
};

// The comparison is exact, down to spaces, case and column aliases. An expression without an alias
// gets one made from its source text, so that the result column keeps a name like Oracle's: nvl(a,
// 0) becomes "NVL(A,0)". The alias is cut at 30 characters, which is why the DECODE case ends in
// the middle of a literal, right after its opening quote. A parameter used twice, as :id is in the
// first case, shares one placeholder, $1.
TEST(PgTranslate, OracleFormsBecomeTheServersForms) {
    // Many of these forms keep Oracle's results where the same words mean something else on the
    // server. Oracle treats '' as Null, so concatenation goes through CONCAT, which skips Nulls,
    // and NULLIF turns an empty result back into Null. The factor 1.0 keeps an integer division
    // from dropping its fraction. DECODE matches Null with Null, hence IS NOT DISTINCT FROM.
    // DELETE has no LIMIT in PostgreSQL, so a ROWNUM bound moves into a subquery on CTID. CREATE
    // INDEX and RENAME TO take a name without a schema, while DROP INDEX keeps it.
    const ServerCase cases[] = {
        {"select nvl(a, 0) from velta_ven.pedido where id = :id and b = :id",
         "SELECT COALESCE(A, 0) AS \"NVL(A,0)\" FROM VELTA_VEN.PEDIDO WHERE ID = $1 AND B = $1"},
        {"select velta.sq_pedido.nextval, velta.sq_pedido.currval from dual",
         "SELECT NEXTVAL('VELTA.SQ_PEDIDO') AS \"nextval\", CURRVAL('VELTA.SQ_PEDIDO') AS "
         "\"currval\" FROM (SELECT 'X' AS DUMMY) DUAL"},
        {"select sysdate - 1, user from dual",
         "SELECT PUBLIC.VELTA_SYSDATE() - 1 AS \"SYSDATE-1\", CURRENT_SETTING('velta.user') AS "
         "\"user\" "
         "FROM (SELECT 'X' AS DUMMY) DUAL"},
        {"select id from velta.t where rownum = 1", "SELECT ID FROM VELTA.T LIMIT 1"},
        {"select x.id from (select id from velta.t) x, (select 1 from dual) where 1 = 1",
         "SELECT X.ID FROM (SELECT ID FROM VELTA.T) X, (SELECT 1 FROM (SELECT 'X' AS DUMMY) DUAL) "
         "\"velta$q1\" WHERE 1 = 1"},
        {"update velta.t set a = '' where b = :b", "UPDATE VELTA.T SET A = NULL WHERE B = $1"},
        {"delete from velta.t x where rownum <= :n and x.b = 1 returning a into :a",
         "DELETE FROM VELTA.T AS X WHERE CTID IN (SELECT CTID FROM VELTA.T AS X WHERE X.B = 1 "
         "LIMIT $1) RETURNING A"},
        {"select a || 'x' || b nome from velta.t",
         "SELECT NULLIF(CONCAT(A, 'x', B), '') NOME FROM VELTA.T"},
        {"select a / 2 metade from velta.t", "SELECT A * 1.0 / 2 METADE FROM VELTA.T"},
        {"select a from velta.t minus select a from velta.u",
         "SELECT A FROM VELTA.T EXCEPT SELECT A FROM VELTA.U"},
        {"select cast(a as number(10,2)) v, to_char(d, 'DD/MM/YYYY HH24:MI') t from velta.t",
         "SELECT CAST(A AS NUMERIC(10,2)) V, TO_CHAR(D, 'DD/MM/YYYY HH24:MI') T FROM VELTA.T"},
        {"lock table velta.numero in share update mode nowait",
         "LOCK TABLE VELTA.NUMERO IN ROW SHARE MODE NOWAIT"},
        {"lock table velta.numero in exclusive mode", "LOCK TABLE VELTA.NUMERO IN EXCLUSIVE MODE"},
        {"select ultimo from velta.controle c where id = 1 for update of c.ultimo nowait",
         "SELECT ULTIMO FROM VELTA.CONTROLE C WHERE ID = 1 FOR UPDATE OF C NOWAIT"},
        {"select ultimo from velta.controle where id = 1 for update of ultimo",
         "SELECT ULTIMO FROM VELTA.CONTROLE WHERE ID = 1 FOR UPDATE"},
        {"select ultimo from velta.controle where id > 1 order by id desc, ultimo for update",
         "SELECT ULTIMO FROM VELTA.CONTROLE WHERE ID > 1 ORDER BY ID DESC NULLS FIRST, ULTIMO "
         "NULLS LAST FOR UPDATE"},
        {"create table velta.t (id number(10) primary key, nome varchar2(40) not null, "
         "criado date default sysdate, texto clob, foto blob, cod char(2), bruto raw(16))",
         "CREATE TABLE VELTA.T (ID NUMERIC(10) PRIMARY KEY, NOME VARCHAR(40) NOT NULL, CRIADO "
         "ORACLE.DATE DEFAULT PUBLIC.VELTA_SYSDATE(), TEXTO TEXT, FOTO BYTEA, COD CHAR(2), BRUTO "
         "BYTEA)"},
        {"create unique index velta.ix_t_nome on velta.t (nome)",
         "CREATE UNIQUE INDEX IX_T_NOME ON VELTA.T (NOME)"},
        {"drop index velta.ix_t_nome", "DROP INDEX VELTA.IX_T_NOME"},
        {"create sequence velta.sq_t start with 10 increment by 1 nocache",
         "CREATE SEQUENCE IF NOT EXISTS VELTA.SQ_T START WITH 10 INCREMENT BY 1 MINVALUE 1"},
        {"create sequence velta.sq_desce increment by -1",
         "CREATE SEQUENCE IF NOT EXISTS VELTA.SQ_DESCE START WITH 1 INCREMENT BY -1 MAXVALUE 1"},
        {"drop sequence velta.sq_t", "DROP SEQUENCE VELTA.SQ_T"},
        {"select decode(c.tipo, 0, 'Barra', null, 'Nada', 'Linha') from velta.c c",
         "SELECT CASE WHEN (C.TIPO) IS NOT DISTINCT FROM (0) THEN 'Barra' WHEN (C.TIPO) IS NOT "
         "DISTINCT FROM (NULL) THEN 'Nada' ELSE 'Linha' END AS \"DECODE(C.TIPO,0,'BARRA',NULL,'\" "
         "FROM VELTA.C C"},
        {"create index if not exists velta.ix_c on velta.c (tipo)",
         "CREATE INDEX IF NOT EXISTS IX_C ON VELTA.C (TIPO)"},
        {"alter table velta.c_novo rename to velta.c", "ALTER TABLE VELTA.C_NOVO RENAME TO C"},
        // The master database's tables and sequences, through its link.
        {"select p.id from velta_ven.pedido@master p, velta.t@master where p.id = t.id",
         "SELECT P.ID FROM MASTER_VELTA_VEN.PEDIDO P, MASTER_VELTA.T AS T WHERE P.ID = T.ID"},
        {"insert into velta_ven.pedido@master (id) values (velta_ven.sq_p.nextval@master)",
         "INSERT INTO MASTER_VELTA_VEN.PEDIDO (ID) VALUES "
         "(VELTA_MASTER_NEXTVAL('VELTA_VEN.SQ_P'))"},
        {"create view if not exists velta.v as select 'a' x from dual",
         "DO $VELTA$ BEGIN IF TO_REGCLASS('VELTA.V') IS NULL THEN EXECUTE 'CREATE VIEW VELTA.V AS "
         "SELECT ''a'' X FROM (SELECT ''X'' AS DUMMY) DUAL'; END IF; END $VELTA$"},
        // Oracle's Nulls and conversions the server's functions lack.
        {"select greatest(a, b) g from velta.t",
         "SELECT CASE WHEN NUM_NULLS(A, B) > 0 THEN NULL ELSE GREATEST(A, B) END G FROM VELTA.T"},
        {"select replace(a, '-') r from velta.t",
         "SELECT NULLIF(REPLACE(A, '-', ''), '') R FROM VELTA.T"},
        {"select \"NOME\", \"Nome\" from velta.t", "SELECT \"nome\", \"Nome\" FROM VELTA.T"},
    };
    // EXPECT lets the loop go on after a mismatch, and the Oracle text printed with it tells which
    // case failed.
    for (const ServerCase& c : cases)
        EXPECT_EQ(ServerText(c.oracle), c.server) << c.oracle;
}

// A text that has no faithful form must be refused with a message naming the construct. Some cases
// sit right beside accepted ones in the test above: ROWNUM = 1 becomes LIMIT 1 while ROWNUM = 2 is
// refused, and the link @MASTER is translated while @REMOTO is not.
TEST(PgTranslate, RefusesWhatTheServerCannotTake) {
    const ServerCase cases[] = {
        {"select * from velta.a, velta.b where a.id = b.id(+)",
         "Unsupported Oracle construct: (+) outer join; write it as a standard LEFT JOIN"},
        {"select * from velta.t@remoto", "Unsupported Oracle construct: database link @REMOTO"},
        {"select id from velta.t connect by prior id = pai",
         "Unsupported Oracle construct: CONNECT BY"},
        {"merge into velta.t using velta.u on (1 = 1)", "Unsupported Oracle construct: MERGE"},
        {"select velta.pkg_nada.f(1) from dual",
         "PLS-00201: identifier 'VELTA.PKG_NADA.F' must be declared"},
        {"select a from velta.t where rownum = 2",
         "Unsupported Oracle construct: ROWNUM = n for n other than 1"},
    };
    // The prefix is added here, so a text that gets translated after all cannot match its case.
    for (const ServerCase& c : cases)
        EXPECT_EQ(ServerText(c.oracle), std::string("error: ") + c.server) << c.oracle;
}

// A schema whose VELTA.LISTA is a global temporary table.
class ListaTemporaria : public SchemaInfo {
public:
    // Declares no columns for any table, which leaves IsTemporary as the one answer that sets the
    // tables of these cases apart.
    const std::map<std::string, DeclaredType>* Columns(const std::string&) override {
        return nullptr;
    }
    // The name arrives with schema and table joined by two underscores, so VELTA.LISTA is asked
    // for as "VELTA__LISTA". A name in the dotted form would not match, and the list would count
    // as an ordinary table.
    bool IsTemporary(const std::string& table) override { return table == "VELTA__LISTA"; }
};

// IN becomes = ANY and NOT IN becomes <> ALL over an ARRAY built from the subquery. The subquery
// does not refer to the outer row, so the server can build the array once and compare each row
// with it. Nulls act as before: a Null among the keys still keeps <> ALL from being true, as it
// does with NOT IN.
TEST(PgTranslate, AListOfKeysInATemporaryTableIsReadOnceAsAnArray) {
    // The temporary table is also read from PG_TEMP under its joined name, and that holds in the
    // last case too, where the IN itself stays as written.
    const ServerCase cases[] = {
        {"select id from velta.nota where id in (select numero from velta.lista where chave = 1)",
         "SELECT ID FROM VELTA.NOTA WHERE ID = ANY (ARRAY (SELECT NUMERO FROM "
         "PG_TEMP.VELTA__LISTA WHERE CHAVE = 1))"},
        {"select id from velta.nota n where n.id not in (select l.numero from velta.lista l)",
         "SELECT ID FROM VELTA.NOTA N WHERE N.ID <> ALL (ARRAY (SELECT L.NUMERO FROM "
         "PG_TEMP.VELTA__LISTA L))"},
        // Left as written: a list of a table of its own, of two columns, a row on the left.
        {"select id from velta.nota where id in (select id from velta.outra)",
         "SELECT ID FROM VELTA.NOTA WHERE ID IN (SELECT ID FROM VELTA.OUTRA)"},
        {"select id from velta.nota where (id, 1) in (select numero, chave from velta.lista)",
         "SELECT ID FROM VELTA.NOTA WHERE (ID, 1) IN (SELECT NUMERO, CHAVE FROM "
         "PG_TEMP.VELTA__LISTA)"},
    };
    ListaTemporaria schema;
    // Calls Translate directly because ServerText passes no schema, and without one nothing would
    // mark the list as temporary.
    for (const ServerCase& c : cases)
        EXPECT_EQ(Translate(c.oracle, &schema, Target::Postgres).sql, c.server) << c.oracle;
}

// With the target left out, the same NVL that becomes COALESCE for the server becomes VELTA_NVL,
// and VELTA.T becomes the single name VELTA__T instead of keeping its schema.
TEST(PgTranslate, TheEmbeddedEngineKeepsItsOwnForms) {
    // The target is chosen per translation: the default stays the file's.
    EXPECT_EQ(Translate("select nvl(a, 0) from velta.t", nullptr).sql,
              "SELECT VELTA_NVL(A, 0) AS \"NVL(A,0)\" FROM VELTA__T");
}

}  // namespace
}  // namespace velta::db::dialect
