#pragma once

// The user's restrictions on list and record screens, as the database
// package tells them (VELTA.PKG_VELTA get_NO_INSERT, get_NO_UPDATE,
// get_NO_DELETE; 1 = forbidden, Null read as 0).

struct TPermissoes {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // Hands the three flags to a screen's fields.
    void Copia(bool& noInsert, bool& noUpdate, bool& noDelete) const {
        noInsert = NO_Insert;
        noUpdate = NO_Update;
        noDelete = NO_Delete;
    }
};

// Reads the permission row on "Data_Base"; a failure propagates.
TPermissoes LePermissoes();
