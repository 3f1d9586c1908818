#include "database/Accounts.h"

#include "platform/db/Database.h"
#include "platform/db/Passwords.h"
#include "platform/rtl/StrUtils.h"

namespace velta::database {

double CreateAccount(db::Database& db, std::string_view user, std::string_view password,
                     int iterations) {
    const std::string salt = db::NewSalt();
    db::Params p;
    p.CreateParam("USERNAME").SetAsString(rtl::UpperCase(user));
    p.CreateParam("HASH").SetAsString(db::HashPassword(password, salt, iterations));
    p.CreateParam("SALT").SetAsString(salt);
    p.CreateParam("ITERACOES").SetAsInteger(iterations);
    p.CreateParam("ID");
    db.ExecSQL(
        "BEGIN\n"
        "  UPDATE VELTA.USUARIO_BANCO SET SENHA_HASH = :HASH, SENHA_SALT = :SALT,\n"
        "         ITERACOES = :ITERACOES, BLOQUEADO = 0\n"
        "   WHERE USERNAME = :USERNAME RETURNING ID_USUARIO INTO :ID;\n"
        "  IF SQL%NOTFOUND THEN\n"
        "    INSERT INTO VELTA.USUARIO_BANCO (ID_USUARIO, USERNAME, SENHA_HASH, SENHA_SALT, "
        "ITERACOES)\n"
        "    VALUES (VELTA.SQ_USUARIO_BANCO.NEXTVAL, :USERNAME, :HASH, :SALT, :ITERACOES)\n"
        "    RETURNING ID_USUARIO INTO :ID;\n"
        "  END IF;\n"
        "END;",
        p);
    return p.ParamByName("ID").AsFloat();
}

}  // namespace velta::database
