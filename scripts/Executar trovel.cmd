@echo off
rem Double-click this file to run trovel.exe, which stands in the same folder
rem as this script, together with Trovel_1p1_dados.txt and the case file.
rem A double-clicked program gets a console window that closes when it ends;
rem after a failure (exit status 1) this script waits for a key, so that the
rem failure report can be read first. A normal run (status 0) just ends.
rem pushd, unlike cd, also enters a folder on a network share (\\server\...).
setlocal
pushd "%~dp0"
trovel.exe
set status=%errorlevel%
if %status% equ 1 pause
popd
exit /b %status%
