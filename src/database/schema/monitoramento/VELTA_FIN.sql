-- Trip monitoring in schema VELTA_FIN: the client's coordinates (the
-- origin's and every stop's reference point of a trip).

--@version 1
ALTER TABLE VELTA_FIN.CLIENTE ADD IF NOT EXISTS LATITUDE VARCHAR2(20);
ALTER TABLE VELTA_FIN.CLIENTE ADD IF NOT EXISTS LONGITUDE VARCHAR2(20);
