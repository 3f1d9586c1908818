// Oracle forms the business screens use, each with the rows it must give,
// run on a file database.
#include <gtest/gtest.h>

#include "DbTestSupport.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

namespace velta::db {
namespace {

using testing::ErrorOf;
using testing::RowsText;

struct Case {
    const char* sql;
    const char* rows;
};

class OracleForms : public ::testing::Test {
protected:
    void SetUp() override {
        rtl::SetClockOverride(rtl::EncodeDateTime(2024, 3, 15, 10, 30, 0, 0));
        testing::OpenDatabase(db, folder.File("forms.db"));
        for (const char* sql : {
                 "CREATE TABLE VELTA_VEN.PEDIDO (ID NUMBER(10) PRIMARY KEY, CLIENTE "
                 "VARCHAR2(10), VALOR NUMBER(12,2), DATA DATE, UF CHAR(2))",
                 "CREATE TABLE VELTA_VEN.ITEM (ID NUMBER PRIMARY KEY, ID_PEDIDO NUMBER, QTDE "
                 "NUMBER)",
                 "INSERT INTO VELTA_VEN.PEDIDO VALUES (1, 'Ana', 10.5, TO_DATE('15/03/2024 "
                 "08:05:09', 'DD/MM/YYYY HH24:MI:SS'), 'SP')",
                 "INSERT INTO VELTA_VEN.PEDIDO VALUES (2, 'Bruno', 20, TO_DATE('01/02/2024', "
                 "'DD/MM/YYYY'), 'RS')",
                 "INSERT INTO VELTA_VEN.PEDIDO VALUES (3, 'Carla', NULL, TO_DATE('31/01/2024', "
                 "'DD/MM/YYYY'), 'PR')",
                 "INSERT INTO VELTA_VEN.PEDIDO VALUES (4, 'Dora', 5, TO_DATE('20/01/2024', "
                 "'DD/MM/YYYY'), 'SP')",
                 "INSERT INTO VELTA_VEN.ITEM VALUES (1, 1, 2)",
                 "INSERT INTO VELTA_VEN.ITEM VALUES (2, 1, 3)",
                 "INSERT INTO VELTA_VEN.ITEM VALUES (3, 2, 1)",
             })
            db.ExecSQL(sql);
    }
    void TearDown() override { rtl::ClearClockOverride(); }

    void expectRows(const Case* begin, const Case* end, const Params& params = {}) {
        for (const Case* c = begin; c != end; ++c) {
            SCOPED_TRACE(c->sql);
            try {
                EXPECT_EQ(RowsText(db, c->sql, params), c->rows);
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
        }
    }
    void expectErrors(const Case* begin, const Case* end) {
        for (const Case* c = begin; c != end; ++c) {
            const std::string error = ErrorOf(db, c->sql);
            EXPECT_NE(error.find(c->rows), std::string::npos) << c->sql << "\n  " << error;
        }
    }

    testing::TempFolder folder;
    Database db;
};

TEST_F(OracleForms, RownumNumbersRowsAndLimitsOrderedSubqueriesAndCompoundMembers) {
    const Case cases[] = {
        {"select rownum, cliente from velta_ven.pedido where id > 1 order by id",
         "1|Bruno;2|Carla;3|Dora"},
        {"select rownum * 10 n, nvl(rownum, 0) from velta_ven.pedido where id < 3", "10|1;20|2"},
        {"select * from (select id, valor from velta_ven.pedido order by valor desc) where "
         "rownum <= 2",
         "3|<null>;2|20"},
        {"select id from (select id from velta_ven.pedido order by data) where rownum = 1", "4"},
        {"select id from (select id from velta_ven.pedido order by id desc) where rownum < :N",
         "4;3"},
        {"select x.* from (select rownum r, cliente from (select cliente from velta_ven.pedido "
         "order by cliente desc)) x where r = 2",
         "2|Carla"},
        // compound queries: ROWNUM belongs to its own member
        {"select id from velta_ven.pedido where rownum <= 1 union all select id from "
         "velta_ven.item where id > 1 order by 1",
         "1;2;3"},
        {"select 0 from dual union all select id from velta_ven.pedido where id > 1 and rownum "
         "<= 2 order by 1 desc",
         "3;2;0"},
        {"select id from velta_ven.pedido where rownum = 1 minus select id_pedido from "
         "velta_ven.item where rownum = 1",
         ""},
        {"select rownum, id from velta_ven.item where id > 1 union all select rownum, id from "
         "velta_ven.pedido where id = 4",
         "1|2;2|3;1|4"},
    };
    Params p;
    p.CreateParam("N").SetAsFloat(3);
    expectRows(std::begin(cases), std::end(cases), p);
}

TEST_F(OracleForms, NumericForLoopsCountUpAndDown) {
    struct Loop {
        const char* block;
        const char* result;
    };
    const Loop loops[] = {
        {"declare s varchar2(100); begin for i in 1..4 loop s := s || i; end loop; :R := s; "
         "end;",
         "1234"},
        {"declare s varchar2(100); begin for i in reverse 1 .. 3 loop s := s || i; end loop; "
         ":R := s; end;",
         "321"},
        {"declare s varchar2(100) := 'x'; begin for i in 3..1 loop s := s || i; end loop; :R := "
         "s; end;",
         "x"},
        {"declare n number := 0; begin for i in 1..:N loop insert into velta_ven.item (id, "
         "id_pedido, qtde) values (100 + i, 4, i); end loop; select sum(qtde) into n from "
         "velta_ven.item where id_pedido = 4; :R := n; end;",
         "6"},
        {"declare i number := 7; s varchar2(10); begin for i in 1..2 loop null; end loop; s := "
         "i; :R := s; end;",
         "7"},
    };
    for (const Loop& l : loops) {
        Params p;
        p.CreateParam("N").SetAsFloat(3);
        p.CreateParam("R", FieldType::String, ParamDirection::Output);
        try {
            db.ExecSQL(l.block, p);
            EXPECT_EQ(p.ParamByName("R").AsString(), l.result) << l.block;
        } catch (const std::exception& e) {
            ADD_FAILURE() << l.block << ": " << e.what();
        }
    }
    EXPECT_NE(ErrorOf(db, "begin for i in 1..null loop null; end loop; end;").find("ORA-06502"),
              std::string::npos);
}

TEST_F(OracleForms, ClockWordsReadTheConnectionsServerClock) {
    const Case cases[] = {
        {"select to_char(current_date, 'dd/mm/yyyy hh24:mi:ss'), to_char(systimestamp, "
         "'dd/mm/yyyy hh24:mi') from dual",
         "15/03/2024 10:30:00|15/03/2024 10:30"},
        {"select count(*) from dual where sysdate = current_date and length(sessiontimezone) = 6",
         "1"},
        {"select trunc(sysdate) - trunc(data) from velta_ven.pedido where id = 2", "43"},
    };
    expectRows(std::begin(cases), std::end(cases));
    db.SetServerClock([] { return rtl::EncodeDateTime(2030, 1, 2, 3, 4, 5, 600); });
    const Case server[] = {
        {"select to_char(sysdate, 'dd/mm/yyyy hh24:mi:ss'), to_char(current_date, 'yyyy'), "
         "to_char(systimestamp, 'hh24:mi:ss') from dual",
         "02/01/2030 03:04:06|2030|03:04:05"},
    };
    expectRows(std::begin(server), std::end(server));
    Statement st = db.Prepare("select systimestamp, current_date from dual");
    st.Bind({});
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.ColumnName(0), "SYSTIMESTAMP");
    EXPECT_EQ(st.ColumnType(0), FieldType::DateTime);
    EXPECT_NEAR(st.Value(0).AsFloat(), rtl::EncodeDateTime(2030, 1, 2, 3, 4, 5, 600), 1e-9);
    db.SetServerClock(nullptr);
    EXPECT_EQ(RowsText(db, "select to_char(sysdate, 'yyyy') from dual"), "2024");
}

TEST_F(OracleForms, AScalarSubqueryGivesOneRowOrFails) {
    const Case cases[] = {
        {"select (select cliente from velta_ven.pedido where id = 2) from dual", "Bruno"},
        {"select (select cliente nome from velta_ven.pedido where id = 9) from dual", "<null>"},
        {"select p.id, (select count(*) from velta_ven.item i where i.id_pedido = p.id) n from "
         "velta_ven.pedido p order by p.id",
         "1|2;2|1;3|0;4|0"},
        {"select id from velta_ven.pedido p where (select sum(qtde) from velta_ven.item i where "
         "i.id_pedido = p.id) > 2",
         "1"},
        {"select id from velta_ven.pedido where id = (select max(id_pedido) from "
         "velta_ven.item) and exists (select 1 from velta_ven.item) and id in (select id_pedido "
         "from velta_ven.item)",
         "2"},
        {"select nvl((select i.qtde from velta_ven.item i where i.id = 3), 0) + 1 from dual", "2"},
        {"update velta_ven.pedido p set valor = (select sum(qtde) from velta_ven.item i where "
         "i.id_pedido = p.id) where id = 1",
         ""},
        {"select valor from velta_ven.pedido where id = 1", "5"},
        {"select x.id from (select id from velta_ven.pedido) x where x.id = 1", "1"},
    };
    expectRows(std::begin(cases), std::end(cases));
    const Case errors[] = {
        {"select (select id from velta_ven.item where id_pedido = 1) from dual", "ORA-01427"},
        {"select id from velta_ven.pedido where id = (select id_pedido from velta_ven.item)",
         "ORA-01427: single-row subquery returns more than one row"},
        {"select p.id, (select i.qtde from velta_ven.item i where i.id_pedido = p.id) from "
         "velta_ven.pedido p",
         "ORA-01427"},
        {"update velta_ven.pedido set valor = (select qtde from velta_ven.item)", "ORA-01427"},
    };
    expectErrors(std::begin(errors), std::end(errors));
    Params p;
    p.CreateParam("R", FieldType::Float, ParamDirection::Output);
    EXPECT_NE(
        ErrorOf(db, "begin :R := (select qtde from velta_ven.item); end;", p).find("ORA-01427"),
        std::string::npos);
}

}  // namespace
}  // namespace velta::db
